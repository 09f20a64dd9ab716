#include "door/caller_output.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "door/caller_signals.hpp"

namespace xferbar::door {

caller_output::caller_output(int fd, bool socket, std::chrono::milliseconds stall_limit)
    : fd_(fd),
      socket_(socket),
      stall_limit_(stall_limit),
      flags_(socket ? -1 : ::fcntl(fd, F_GETFL)) {}

int caller_output::write(const char* data, std::size_t size) {
    if (state_ != caller_state::connected) {
        return state_ == caller_state::stalled ? ETIMEDOUT : EPIPE;
    }
    poll_wait wait(stall_limit_);
    while (size > 0) {
        const ssize_t n = write_some(data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
            wait = poll_wait(stall_limit_);  // the caller is reading
            continue;
        }
        const int error = errno;
        if (error == EINTR && !caller_signals::hang_up_seen()) {
            continue;
        }
        if (error == EAGAIN || error == EWOULDBLOCK) {
            if (!wait_until_writable(wait)) {
                state_ = caller_state::stalled;
                return ETIMEDOUT;
            }
            continue;
        }
        // EPIPE, ECONNRESET, EIO of a closed pty, a SIGHUP: the caller has gone.
        state_ = caller_state::hung_up;
        return EPIPE;
    }
    return 0;
}

// A socket is sent to without waiting and without SIGPIPE; a descriptor the BBS gave in
// blocking mode is made non-blocking for the write alone, so that a full pty or pipe
// returns at once instead of holding the door.
ssize_t caller_output::write_some(const char* data, std::size_t size) const {
    if (socket_) {
        return ::send(fd_, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    const bool toggle = flags_ >= 0 && (flags_ & O_NONBLOCK) == 0;
    if (toggle) {
        caller_signals::restore_flags_on_exit(fd_, flags_);
        ::fcntl(fd_, F_SETFL, flags_ | O_NONBLOCK);
    }
    const ssize_t n = ::write(fd_, data, size);
    const int error = errno;
    if (toggle) {
        ::fcntl(fd_, F_SETFL, flags_);
        caller_signals::forget_flags();
    }
    errno = error;
    return n;
}

bool caller_output::wait_until_writable(const poll_wait& wait) const {
    for (;;) {
        if (caller_signals::hang_up_seen()) {
            return true;  // the next write names the hang-up
        }
        std::array<pollfd, 2> wanted{{{fd_, POLLOUT, 0}, {caller_signals::wake_fd(), POLLIN, 0}}};
        const int ready = ::poll(wanted.data(), wanted.size(), wait.poll_timeout());
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready > 0 && wanted[0].revents == 0) {
            caller_signals::drain_wake();
            continue;
        }
        return ready != 0;
    }
}

}  // namespace xferbar::door
