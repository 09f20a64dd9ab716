/*
 * Learns the screen's size by sending the cursor far past the corner, where the terminal stops it
 * at the last row and column, and asking for its position.
 */
#include <xferbar/door/terminal.hpp>

#include <string_view>

namespace xferbar::door {

std::optional<terminal_size> query_terminal(connection& caller, std::chrono::milliseconds timeout) {
    dos::flush();
    // ESC [s and ESC [u save the cursor and put it back.
    constexpr std::string_view query = "\x1B[s\x1B[999;999H\x1B[6n\x1B[u";
    if (caller.send_now(query.data(), query.size()) != 0) {
        return std::nullopt;
    }
    const std::optional<cursor_position> corner = caller.read_cursor_report(timeout);
    if (!corner || corner->row < 1 || corner->column < 1) {
        return std::nullopt;
    }
    return terminal_size{corner->column, corner->row};
}

}  // namespace xferbar::door
