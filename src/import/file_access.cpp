#include "import/file_access.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace import {

int descriptor::close() {
    const int status = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    return status;
}

int read_to_end(int fd, std::string& bytes) {
    std::array<char, 65536> chunk{};
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n == 0) {
            return 0;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
    }
}

std::string failure(std::string_view what, const std::filesystem::path& path, int error) {
    std::string message(what);
    message += ' ';
    message += path.string();
    message += ": ";
    message += std::strerror(error);
    return message;
}

}  // namespace import
