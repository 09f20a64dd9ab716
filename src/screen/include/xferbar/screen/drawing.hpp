// Runs, rectangles and boxes of characters, in the colour last set. Positions are sent
// with poscur; the terminal's own cursor advance places the characters of a run.
//
// Each function that repeats one character takes it as a code page 437 byte ('\xC4',
// 0xC4) or as a Unicode character (U'\u2500'); the box sets are code page 437 bytes. On a
// UTF-8 output both leave as UTF-8.
//
// Corners and counts are worked out without overflow for any int: a run to INT_MAX ends
// there, and a box at INT_MAX positions nothing beyond it.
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
void hlin(int x1, int x2, int y, unicode_character ch);

// Writes ch in rows y1 to y2 of column x (nothing when y2 < y1).
void vlin(int x, int y1, int y2, character ch);
void vlin(int x, int y1, int y2, unicode_character ch);

// Outlines the box from (x1, y1) to (x2, y2) with the parts of `set`, within its columns
// and rows: a box one column wide is its left edge, and one with x2 < x1 or y2 < y1 writes
// nothing.
void drawbox(int x1, int y1, int x2, int y2, const t_boxparts& set);

// Fills the rectangle from (x1, y1) to (x2, y2) with ch.
void fill_rectangle(int x1, int y1, int x2, int y2, character ch);
void fill_rectangle(int x1, int y1, int x2, int y2, unicode_character ch);

// Outlines the rectangle from (x1, y1) to (x2, y2) with ch; a single row is written twice.
void draw_rectangle(int x1, int y1, int x2, int y2, character ch);
void draw_rectangle(int x1, int y1, int x2, int y2, unicode_character ch);

// Writes code page 437 text at column x, row y: poscur(x, y), then the text as
// xferbar::dos::write sends it (each '\n' as CR LF).
void write_at(int x, int y, std::string_view text);

// Writes UTF-8 text at column x, row y: poscur(x, y), then the text as
// xferbar::dos::write_utf8 sends it.
void write_utf8_at(int x, int y, std::string_view text);

#if defined(__cpp_char8_t)
// Text of char8_t (u8"Caf\u00e9" in C++20) is UTF-8 text: write_utf8_at.
inline void write_at(int x, int y, std::u8string_view text) {
    write_utf8_at(x, y, std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}
#endif

}  // namespace xferbar::screen

#pragma GCC visibility pop
