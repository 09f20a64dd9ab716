#include "door/caller_input.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "door/caller_signals.hpp"
#include "door/poll_wait.hpp"

namespace xferbar::door {

next_byte caller_input::next(std::chrono::milliseconds wait_for) {
    const poll_wait wait(wait_for);
    while (next_ == filled_) {
        ended_ = ended_ || caller_signals::hang_up_seen();
        if (ended_) {
            return {byte_status::hung_up, 0};
        }
        // A SIGHUP that comes after the look above writes to the wake pipe, so the wait
        // cannot miss it.
        std::array<pollfd, 2> wanted{{{fd_, POLLIN, 0}, {caller_signals::wake_fd(), POLLIN, 0}}};
        const int ready = ::poll(wanted.data(), wanted.size(), wait.poll_timeout());
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            return {byte_status::timed_out, 0};
        }
        if (ready > 0 && wanted[0].revents == 0) {
            caller_signals::drain_wake();
            continue;
        }
        // A poll that fails, and POLLHUP, POLLERR or POLLNVAL, come to a read that says so.
        ended_ = ready < 0 || !fill();
    }
    return {byte_status::byte, bytes_[next_++]};
}

bool caller_input::fill() {
    std::array<unsigned char, 512> raw{};
    const ssize_t n = socket_ ? ::recv(fd_, raw.data(), raw.size(), MSG_DONTWAIT)
                              : ::read(fd_, raw.data(), raw.size());
    // Nothing was read, but the caller may still be there: true sends next back to poll.
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
        return !caller_signals::hang_up_seen();
    }
    if (n <= 0) {
        return false;
    }
    // next calls this only when every buffered byte is taken, so starting over loses none.
    next_ = 0;
    filled_ = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        if (!socket_) {
            bytes_[filled_++] = raw[i];
        } else if (const std::optional<unsigned char> data = telnet_.take(raw[i])) {
            bytes_[filled_++] = *data;
        }
    }
    return true;
}

}  // namespace xferbar::door
