// A line of text typed by the caller, edited as they type: the characters echo where the
// cursor stands, Backspace takes the character before the cursor (a whole character in
// UTF-8), Delete the one under it, Left, Right, Home and End move it. The echo needs no ANSI:
// the cursor moves back with BS and forward by writing the character again.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <cstddef>
#include <string>

#include <xferbar/door/connection.hpp>
#include <xferbar/door/session_clock.hpp>

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::door {

enum class line_end {
    entered,  // Enter: `text` holds the line
    escaped,  // ESC alone: the caller left the line
    hung_up,  // the caller has gone, or stopped reading
    time_up,  // the caller's time has run out
    idle,     // the caller typed nothing for the idle limit
};

struct line_input {
    line_end end = line_end::entered;
    // The line as it stood, in UTF-8 whatever the caller's encoding: a code page 437 key
    // comes as the Unicode character its byte shows.
    std::string text;
};

// Reads a line of at most `max_characters` characters from `caller` within the limits of
// `session`; keys beyond the most, and control keys, are left out. The cursor stays after
// the line's last character echoed; nothing is written after Enter.
line_input read_line(connection& caller, session_clock& session, std::size_t max_characters);

}  // namespace xferbar::door

#pragma GCC visibility pop
