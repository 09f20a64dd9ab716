// The cursor position sequence, written by the console's gotoxy and by the screen library's
// poscur and drawing functions alike: one writer for both. Private to the two libraries'
// sources, each of which carries its own inline copy, so it adds nothing to their interfaces.
#pragma once

#include <cstdint>

#include <xferbar/platform/text_output.hpp>

namespace xferbar::dos {

// Writes ESC[y;xH: the row first, then the column, each in decimal. 64-bit, so that the
// drawing functions can position one step past the int range.
inline void write_cursor_position(std::int64_t x, std::int64_t y) {
    write("\x1B[");
    write_number(y);
    write_char(';');
    write_number(x);
    write_char('H');
}

}  // namespace xferbar::dos
