// The cursor position sequence for the drawing functions' 64-bit coordinates, in which
// a corner's neighbour never overflows; poscur is this for an int.
#pragma once

#include <cstdint>

namespace xferbar::screen {

// Writes ESC[y;xH: the row first, then the column, each in decimal.
void write_position(std::int64_t x, std::int64_t y);

}  // namespace xferbar::screen
