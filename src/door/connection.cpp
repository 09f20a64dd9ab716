#include <xferbar/door/connection.hpp>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <deque>
#include <optional>

#include "door/byte_source.hpp"
#include "door/caller_signals.hpp"
#include "door/key_decoder.hpp"
#include "door/poll_wait.hpp"
#include "door/telnet_filter.hpp"

namespace xferbar::door {
namespace {

bool is_hang_up_error(int error) {
    return error == EPIPE || error == ECONNRESET || error == EIO || error == ENOTCONN ||
           error == ESHUTDOWN || error == EBADF;
}

// Reads without echo or line mode, a byte as soon as it comes; Ctrl-C and Ctrl-S are keys
// too. Output processing stays as the BBS set it.
termios raw_mode(termios mode) {
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

}  // namespace

// Hidden like everything else of the library: only connection itself is its interface.
class __attribute__((visibility("hidden"))) connection::state final : public byte_source,
                                                                      public dos::output_sink {
  public:
    state(int in_fd, int out_fd, bool socket, const connection_settings& settings)
        : in_fd_(in_fd),
          out_fd_(out_fd),
          socket_(socket),
          settings_(settings),
          decoder_(settings.escape_wait, settings.input) {
        out_flags_ = socket ? -1 : ::fcntl(out_fd, F_GETFL);
        termios mode{};
        if (!socket && ::isatty(in_fd) && ::tcgetattr(in_fd, &mode) == 0) {
            saved_mode_ = mode;
            caller_signals::restore_terminal_on_exit(in_fd, mode);
            const termios raw = raw_mode(mode);
            ::tcsetattr(in_fd, TCSANOW, &raw);
        }
    }

    ~state() {
        if (saved_mode_) {
            ::tcsetattr(in_fd_, TCSANOW, &*saved_mode_);
            caller_signals::forget_terminal();
        }
    }

    state(const state&) = delete;
    state& operator=(const state&) = delete;

    input read_key(std::chrono::milliseconds timeout) {
        if (!kept_.empty()) {
            input kept{input_status::key, kept_.front()};
            kept_.pop_front();
            return kept;
        }
        const poll_wait wait(timeout);
        for (;;) {
            const decoded next = decoder_.next(*this, wait.left());
            switch (next.what) {
                case decoded::kind::key:
                    return {input_status::key, next.key};
                case decoded::kind::hung_up:
                    return {input_status::hung_up, {}};
                case decoded::kind::timed_out:
                    return {input_status::timed_out, {}};
                case decoded::kind::cursor_report:
                case decoded::kind::nothing:
                    if (wait.expired()) {
                        return {input_status::timed_out, {}};
                    }
                    break;
            }
        }
    }

    std::optional<cursor_position> read_cursor_report(std::chrono::milliseconds timeout) {
        const poll_wait wait(timeout);
        for (;;) {
            const decoded next = decoder_.next(*this, wait.left());
            switch (next.what) {
                case decoded::kind::cursor_report:
                    return cursor_position{next.row, next.column};
                case decoded::kind::key:
                    kept_.push_back(next.key);
                    break;
                case decoded::kind::hung_up:
                case decoded::kind::timed_out:
                    return std::nullopt;
                case decoded::kind::nothing:
                    break;
            }
            if (wait.expired()) {
                return std::nullopt;
            }
        }
    }

    next_byte next(std::chrono::milliseconds wait_for) override {
        if (next_ < filled_) {
            return {byte_status::byte, bytes_[next_++]};
        }
        const poll_wait wait(wait_for);
        for (;;) {
            if (input_ != caller_state::connected || caller_signals::hang_up_seen()) {
                hang_up();
                return {byte_status::hung_up, 0};
            }
            pollfd wanted{in_fd_, POLLIN, 0};
            const int ready = ::poll(&wanted, 1, wait.poll_timeout());
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready == 0) {
                return {byte_status::timed_out, 0};
            }
            if (ready < 0 || !fill()) {
                hang_up();
                return {byte_status::hung_up, 0};
            }
            if (next_ < filled_) {
                return {byte_status::byte, bytes_[next_++]};
            }
        }
    }

    // Output is tried even after the input has ended: what the caller can still be sent
    // reaches them, and a caller who has gone fails the write at once.
    int write(const char* data, std::size_t size) override {
        if (output_ != caller_state::connected) {
            return output_ == caller_state::stalled ? ETIMEDOUT : EPIPE;
        }
        poll_wait wait(settings_.stall_limit);
        while (size > 0) {
            const ssize_t n = write_some(data, size);
            if (n > 0) {
                data += n;
                size -= static_cast<std::size_t>(n);
                wait = poll_wait(settings_.stall_limit);  // the caller is reading
                continue;
            }
            const int error = errno;
            if (error == EINTR && !caller_signals::hang_up_seen()) {
                continue;
            }
            if (error == EAGAIN || error == EWOULDBLOCK) {
                if (!wait_until_writable(wait)) {
                    output_ = caller_state::stalled;
                    return ETIMEDOUT;
                }
                continue;
            }
            output_ = caller_state::hung_up;
            return is_hang_up_error(error) || error == EINTR ? EPIPE : error;
        }
        return 0;
    }

    caller_state caller() const { return output_ != caller_state::connected ? output_ : input_; }
    bool on_socket() const { return socket_; }

  private:
    // Reads what the caller has sent; false when they have gone.
    bool fill() {
        std::array<unsigned char, 512> raw{};
        for (;;) {
            const ssize_t n = socket_ ? ::recv(in_fd_, raw.data(), raw.size(), MSG_DONTWAIT)
                                      : ::read(in_fd_, raw.data(), raw.size());
            if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
                return !caller_signals::hang_up_seen();
            }
            if (n <= 0) {
                return false;
            }
            next_ = 0;
            filled_ = 0;
            for (ssize_t i = 0; i < n; ++i) {
                const unsigned char byte = raw[static_cast<std::size_t>(i)];
                if (!socket_) {
                    bytes_[filled_++] = byte;
                } else if (const std::optional<unsigned char> data = telnet_.take(byte)) {
                    bytes_[filled_++] = *data;
                }
            }
            return true;
        }
    }

    // One write that never blocks: a descriptor the BBS gave in blocking mode is made
    // non-blocking for the write alone.
    ssize_t write_some(const char* data, std::size_t size) {
        if (socket_) {
            return ::send(out_fd_, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        }
        const bool toggle = out_flags_ >= 0 && (out_flags_ & O_NONBLOCK) == 0;
        if (toggle) {
            caller_signals::restore_flags_on_exit(out_fd_, out_flags_);
            ::fcntl(out_fd_, F_SETFL, out_flags_ | O_NONBLOCK);
        }
        const ssize_t n = ::write(out_fd_, data, size);
        const int error = errno;
        if (toggle) {
            ::fcntl(out_fd_, F_SETFL, out_flags_);
            caller_signals::forget_flags();
        }
        errno = error;
        return n;
    }

    // False when the caller has taken nothing before the wait ran out.
    bool wait_until_writable(const poll_wait& wait) {
        for (;;) {
            pollfd wanted{out_fd_, POLLOUT, 0};
            const int ready = ::poll(&wanted, 1, wait.poll_timeout());
            if (ready < 0 && errno == EINTR) {
                if (caller_signals::hang_up_seen()) {
                    return true;  // the next write names the hang-up
                }
                continue;
            }
            return ready != 0;
        }
    }

    void hang_up() { input_ = caller_state::hung_up; }

    caller_signals signals_;
    int in_fd_;
    int out_fd_;
    bool socket_;
    connection_settings settings_;
    int out_flags_ = -1;
    std::optional<termios> saved_mode_;
    key_decoder decoder_;
    telnet_filter telnet_;
    std::array<unsigned char, 512> bytes_{};
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    // Keys that came while the door waited for a cursor position report.
    std::deque<key> kept_;
    // What reading and what writing have told of the caller.
    caller_state input_ = caller_state::connected;
    caller_state output_ = caller_state::connected;
};

connection::connection(std::unique_ptr<state> state)
    : state_(std::move(state)), previous_(dos::set_sink(state_.get())) {}

connection::~connection() {
    // What the door wrote last still reaches the caller, or fails within the stall limit.
    dos::flush();
    dos::restore_sink(previous_);
}

input connection::read_key(std::chrono::milliseconds timeout) {
    return state_->read_key(timeout);
}

caller_state connection::state_of_caller() const {
    return state_->caller();
}

bool connection::on_socket() const {
    return state_->on_socket();
}

int connection::write(const char* data, std::size_t size) {
    return state_->write(data, size);
}

std::optional<cursor_position> connection::read_cursor_report(std::chrono::milliseconds timeout) {
    return state_->read_cursor_report(timeout);
}

int connection::send_now(const char* data, std::size_t size) {
    return state_->write(data, size);
}

std::unique_ptr<connection> open_standard(const connection_settings& settings) {
    return std::make_unique<connection>(
        std::make_unique<connection::state>(STDIN_FILENO, STDOUT_FILENO, false, settings));
}

namespace {

// Why `fd` is no connected stream socket of this process, or nothing when it is one.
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
    sockaddr_storage peer{};
    socklen_t peer_length = sizeof peer;
    if (type != SOCK_STREAM ||
        ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_length) != 0) {
        return named + " is not a connected stream socket";
    }
    return std::nullopt;
}

bool is_socket(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

connection_opening open_socket(int fd, const connection_settings& settings) {
    connection_opening opening;
    if (const std::optional<std::string> problem = not_a_connected_socket(fd)) {
        opening.problem = *problem;
        return opening;
    }
    opening.caller =
        std::make_unique<connection>(std::make_unique<connection::state>(fd, fd, true, settings));
    return opening;
}

connection_opening open_connection(const drop_file& file, const connection_settings& settings) {
    const int handle = file.kind == drop_file_kind::door32_sys ? file.comm_handle.value_or(-1) : -1;
    const bool telnet = file.comm == comm_type::telnet;
    // WWIV on Unix writes comm type 0 with its socket's descriptor, in its socket mode and
    // in its STDIO mode alike; in STDIO mode it pumps the socket to the door's pty itself,
    // so the socket is the caller's only when standard input is no terminal. A local caller
    // of any other BBS has no socket, and a handle that names none is standard input and
    // output; so is a telnet handle of 0 to 2 that the BBS did not make a socket.
    const bool wwiv_socket = file.comm == comm_type::local && handle >= 0 && is_socket(handle) &&
                             !::isatty(STDIN_FILENO);
    const bool names_socket =
        wwiv_socket || (telnet && handle >= 0 && (handle > STDERR_FILENO || is_socket(handle)));
    if (!names_socket) {
        connection_opening opening;
        opening.caller = open_standard(settings);
        return opening;
    }
    return open_socket(handle, settings);
}

}  // namespace xferbar::door
