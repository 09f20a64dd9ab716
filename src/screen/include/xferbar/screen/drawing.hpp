// Runs, rectangles and boxes of characters, in the colour last set. Positions are sent
// with poscur; the terminal's own cursor advance places the characters of a run.
//
// Corners and counts are worked out without overflow for any int: a box whose corner lies
// at INT_MAX positions its inner runs at INT_MAX + 1, written as that number.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <string_view>

#include <xferbar/screen/box_sets.hpp>
#include <xferbar/screen/character.hpp>

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::screen {

// Writes ch in columns x1 to x2 of row y (only the position when x2 < x1).
void hlin(int x1, int x2, int y, character ch);

// Writes ch in rows y1 to y2 of column x (nothing when y2 < y1).
void vlin(int x, int y1, int y2, character ch);

// Outlines the box from (x1, y1) to (x2, y2) with the parts of `set`.
void drawbox(int x1, int y1, int x2, int y2, const t_boxparts& set);

// Fills the rectangle from (x1, y1) to (x2, y2) with ch.
void fill_rectangle(int x1, int y1, int x2, int y2, character ch);

// Outlines the rectangle from (x1, y1) to (x2, y2) with ch; a single row is written twice.
void draw_rectangle(int x1, int y1, int x2, int y2, character ch);

// Writes text at column x, row y: poscur(x, y), then the text as xferbar::dos::write
// sends it (each '\n' as CR LF).
void write_at(int x, int y, std::string_view text);

}  // namespace xferbar::screen

#pragma GCC visibility pop
