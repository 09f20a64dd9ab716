/*
 * Asks the system about a descriptor in steps, from open to socket to connected stream, and words
 * the first that fails.
 */
#include "door/socket_check.hpp"

#include <sys/socket.h>
#include <sys/stat.h>

namespace xferbar::door {

std::optional<std::string> not_a_connected_socket(int fd) {
    const std::string named = "descriptor " + std::to_string(fd);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        return named + " is not open";
    }
    int type = 0;
    socklen_t length = sizeof type;
    if (!S_ISSOCK(status.st_mode) || ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0) {
        return named + " is not a socket";
    }
    // The address itself is not used: getpeername fails on a socket without a peer, such as a
    // listening one.
    sockaddr_storage peer{};
    socklen_t peer_length = sizeof peer;
    if (type != SOCK_STREAM ||
        ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_length) != 0) {
        return named + " is not a connected stream socket";
    }
    return std::nullopt;
}

bool is_socket(int fd) {
    // A closed descriptor makes fstat fail and gives false.
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace xferbar::door
