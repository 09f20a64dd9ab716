// The caller's connection: standard input and output, or the telnet socket the BBS hands
// the door (DOOR32.SYS line 1 "2", line 2 the descriptor).
//
// While it lives, a connection is where the output path (xferbar::dos::write and friends)
// sends every byte (it sets its own sink), and the one place keys come from. It tells a caller who
// has hung up (end of input, a reset connection, a closed pty) from one who has stopped reading
// (output that has not moved for the stall limit): neither ever blocks the door for longer than the
// limit, and neither is ever reported as a key. On a terminal it reads without echo or line
// mode, and puts the terminal back as it was when it goes, also when the door is ended by
// SIGTERM, SIGINT or SIGQUIT. SIGPIPE is ignored while it lives; SIGHUP counts as a hang-up.
// One connection at a time.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include <xferbar/door/drop_file.hpp>
#include <xferbar/door/keys.hpp>
#include <xferbar/platform/encoding.hpp>
#include <xferbar/platform/text_output.hpp>

namespace xferbar::door {
// What a connection holds: declared before the interface begins, so that it stays hidden.
class connection_state;
}  // namespace xferbar::door

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::door {

struct connection_settings {
    // How long output may stand still before the caller counts as stalled.
    std::chrono::milliseconds stall_limit{5000};
    // How long after ESC the rest of a key's sequence may take; ESC alone after that.
    std::chrono::milliseconds escape_wait{100};
    // The encoding of the caller's keys: a UTF-8 character arrives as one key.
    dos::encoding input = dos::encoding::cp437;
};

enum class input_status {
    key,        // `key` holds the key
    timed_out,  // no key within the time asked for
    hung_up,    // the caller has gone: no key will ever come
};

struct input {
    input_status status = input_status::timed_out;
    struct key key;
};

struct cursor_position {
    int row = 0;
    int column = 0;
};

enum class caller_state {
    connected,
    hung_up,  // end of input, a reset or closed connection, EPIPE, SIGHUP
    stalled,  // output did not move for the stall limit
};

class connection {
  public:
    // Use open_standard or open_socket.
    explicit connection(std::unique_ptr<connection_state> state);
    ~connection();
    connection(const connection&) = delete;
    connection& operator=(const connection&) = delete;

    // The next key, waiting at most `timeout` (a negative timeout waits for ever, or until
    // the caller hangs up).
    input read_key(std::chrono::milliseconds timeout);

    // Whether the caller is still there, as far as reading and writing have told.
    caller_state state_of_caller() const;

    // Whether the caller is on a socket (and telnet commands are taken out of the keys).
    bool on_socket() const;

    // The encoding the caller's keys are read in (connection_settings::input).
    dos::encoding key_encoding() const;

    // What the output path's sink does with the bytes it is handed: sends them within the
    // stall limit. Returns 0, EPIPE for a caller who has hung up (ECONNRESET, EIO and the
    // like too), ETIMEDOUT for one who has stalled.
    int write(const char* data, std::size_t size);

    // Waits at most `timeout` for the terminal's answer to ESC [ 6n, the cursor position
    // report: the row and column, or nothing. Keys that come meanwhile are kept for
    // read_key. See also query_terminal (<xferbar/door/terminal.hpp>).
    std::optional<cursor_position> read_cursor_report(std::chrono::milliseconds timeout);

    // Bytes sent to the caller as they stand, bypassing the output path (which may hold
    // bytes of its own): for a query the terminal must answer at once.
    int send_now(const char* data, std::size_t size);

  private:
    std::unique_ptr<connection_state> state_;
    dos::output_sink* previous_;
};

struct connection_opening {
    // Why no connection could be made, as one line; empty when `caller` is set.
    std::string problem;
    std::unique_ptr<connection> caller;
};

// The caller on standard input and output.
std::unique_ptr<connection> open_standard(const connection_settings& settings = {});

// The caller on the socket `fd`: refused unless `fd` is a connected stream socket of this
// process.
connection_opening open_socket(int fd, const connection_settings& settings = {});

// The connection a drop file names: the socket of DOOR32.SYS line 2 when line 1 says telnet
// (2), or local (0) with a descriptor that is a socket while standard input is no terminal,
// as WWIV writes on Unix in its socket exec mode (in its STDIO mode the door's standard
// input is the pty WWIV pumps the socket through); standard
// input and output for everything else: another kind of drop file, a local caller, telnet
// with descriptor -1 (ENiGMA½ for a door on a pty) or with 0 to 2 when they are no socket.
// A telnet descriptor that is no connected socket is refused.
connection_opening open_connection(const drop_file& file, const connection_settings& settings = {});

}  // namespace xferbar::door

#pragma GCC visibility pop
