// The text console of an 80x25 screen, driven through standard output so that its
// positioning keeps program order with the text written after it.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::dos {

inline constexpr int console_columns = 80;
inline constexpr int console_rows = 25;

// Clears the whole screen and puts the cursor at column 1, row 1. The cursor is homed
// explicitly because not every terminal homes it on a clear.
void clrscr();

// Puts the cursor at column x, row y; does nothing when the position lies off the screen.
void gotoxy(int x, int y);

}  // namespace xferbar::dos

#pragma GCC visibility pop
