#include <xferbar/door/connection.hpp>

#include <unistd.h>

#include <deque>
#include <optional>

#include "door/caller_input.hpp"
#include "door/caller_output.hpp"
#include "door/caller_signals.hpp"
#include "door/key_decoder.hpp"
#include "door/poll_wait.hpp"
#include "door/raw_terminal.hpp"
#include "door/socket_check.hpp"

namespace xferbar::door {

class connection_state {
  public:
    connection_state(int in_fd, int out_fd, bool socket, const connection_settings& settings)
        : socket_(socket),
          keys_(settings.input),
          terminal_(socket ? -1 : in_fd),
          input_(in_fd, socket),
          output_(out_fd, socket, settings.stall_limit),
          decoder_(settings.escape_wait, settings.input) {}

    input read_key(std::chrono::milliseconds timeout) {
        if (!kept_.empty()) {
            input kept{input_status::key, kept_.front()};
            kept_.pop_front();
            return kept;
        }
        const poll_wait wait(timeout);
        for (;;) {
            const decoded next = decoder_.next(input_, wait.left());
            switch (next.what) {
                case decoded::kind::key:
                    return {input_status::key, next.key};
                case decoded::kind::hung_up:
                    return {input_status::hung_up, {}};
                case decoded::kind::timed_out:
                    return {input_status::timed_out, {}};
                case decoded::kind::cursor_report:
                case decoded::kind::nothing:
                    break;
            }
            if (wait.expired()) {
                return {input_status::timed_out, {}};
            }
        }
    }

    std::optional<cursor_position> read_cursor_report(std::chrono::milliseconds timeout) {
        const poll_wait wait(timeout);
        for (;;) {
            const decoded next = decoder_.next(input_, wait.left());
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

    caller_state caller() const {
        if (output_.state() != caller_state::connected) {
            return output_.state();
        }
        return input_.ended() ? caller_state::hung_up : caller_state::connected;
    }

    bool on_socket() const { return socket_; }
    dos::encoding key_encoding() const { return keys_; }
    caller_output& output() { return output_; }

  private:
    bool socket_;
    dos::encoding keys_;
    // Before the terminal, so that a fatal signal meanwhile finds it to put back, and the
    // handlers that were set before come back last.
    caller_signals signals_;
    raw_terminal terminal_;
    caller_input input_;
    caller_output output_;
    key_decoder decoder_;
    // Keys that came while the door waited for a cursor position report.
    std::deque<key> kept_;
};

connection::connection(std::unique_ptr<connection_state> state)
    : state_(std::move(state)), previous_(dos::set_sink(&state_->output())) {}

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

dos::encoding connection::key_encoding() const {
    return state_->key_encoding();
}

int connection::write(const char* data, std::size_t size) {
    return state_->output().write(data, size);
}

std::optional<cursor_position> connection::read_cursor_report(std::chrono::milliseconds timeout) {
    return state_->read_cursor_report(timeout);
}

int connection::send_now(const char* data, std::size_t size) {
    return state_->output().write(data, size);
}

std::unique_ptr<connection> open_standard(const connection_settings& settings) {
    return std::make_unique<connection>(
        std::make_unique<connection_state>(STDIN_FILENO, STDOUT_FILENO, false, settings));
}

connection_opening open_socket(int fd, const connection_settings& settings) {
    connection_opening opening;
    if (const std::optional<std::string> problem = not_a_connected_socket(fd)) {
        opening.problem = *problem;
        return opening;
    }
    opening.caller =
        std::make_unique<connection>(std::make_unique<connection_state>(fd, fd, true, settings));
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
