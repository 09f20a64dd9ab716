// ANSI (ECMA-48) cursor, erase, display-mode and colour sequences, written to standard
// output. Coordinates are 1-based, column first and row second.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <array>

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::screen {

// ANSI colour number for each PC colour number (0 black ... 7 light grey).
inline constexpr std::array<int, 8> ibm2ansi = {0, 4, 2, 6, 1, 5, 3, 7};

// SGR parameter of the current background, which every set_color sequence carries. It
// starts at 0, so until set_background is called that place resets the attributes again.
extern int background;

void poscur(int x, int y);
void cursor_up(int n);
void cursor_down(int n);
void cursor_right(int n);
void cursor_left(int n);
void save_cursor();
void restore_cursor();
void clear_screen();

// Writes ESC[k with a lower-case k, which ANSI terminals do not take as the erase to the
// end of the line (ESC[K): call erase_to_end_of_line for that.
void erase_eol();

// The door basics: ESC[K, ESC[0m, ESC[?25l and ESC[?25h.
void erase_to_end_of_line();
void reset_attributes();
void hide_cursor();
void show_cursor();

// Sets the colour of a PC text attribute: bits 0-2 colour, bit 3 high intensity, bit 7
// blink. Its background bits are ignored; the background comes from `background`, so
// until set_background is called the 0 in its place cancels intensity and blink on a
// terminal that reads the parameters in order: call set_background(0) first for bright
// colours on black.
void set_color(int attr);

// Sets the background to PC colour number n (0-7); other bits of n are ignored.
void set_background(int n);

// Sets colour and background of a whole PC text attribute.
void set_attr(int attr);

void set_display_mode(int mode);
void reset_display_mode(int mode);

}  // namespace xferbar::screen

#pragma GCC visibility pop
