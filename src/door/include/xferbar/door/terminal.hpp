// The caller's terminal: its size, and whether it answers ANSI at all, for doors that want
// more than 80x25.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <chrono>
#include <optional>

#include <xferbar/door/connection.hpp>

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::door {

struct terminal_size {
    int width = 0;   // columns
    int height = 0;  // rows
};

// Asks the terminal for its size: saves the cursor, moves it as far right and down as the
// screen lets it (ESC [ 999 ; 999 H), asks where it is (ESC [ 6n) and puts it back. What is
// buffered in the output path is flushed first, so that the query does not overtake it.
// Nothing when no answer comes within `timeout`: the terminal does not take ANSI. Keys
// typed meanwhile are kept for connection::read_key.
std::optional<terminal_size> query_terminal(
    connection& caller, std::chrono::milliseconds timeout = std::chrono::milliseconds(1000));

}  // namespace xferbar::door

#pragma GCC visibility pop
