// ANSI (ECMA-48) cursor, erase, display-mode and colour sequences, written to standard
// output. Coordinates are 1-based, column first and row second.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <array>

// Curses' <term.h> defines eight of the names below as macros for its terminfo strings.
// They are set aside while this header declares the library's functions and put back
// after it; the ansi_ names further down reach the functions where the macros are in
// force.
#pragma push_macro("cursor_up")
#pragma push_macro("cursor_down")
#pragma push_macro("cursor_right")
#pragma push_macro("cursor_left")
#pragma push_macro("save_cursor")
#pragma push_macro("restore_cursor")
#pragma push_macro("clear_screen")
#pragma push_macro("set_background")
#undef cursor_up
#undef cursor_down
#undef cursor_right
#undef cursor_left
#undef save_cursor
#undef restore_cursor
#undef clear_screen
#undef set_background

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::screen {

// ANSI colour number for each PC colour number (0 black ... 7 light grey).
inline constexpr std::array<int, 8> ibm2ansi = {0, 4, 2, 6, 1, 5, 3, 7};

// SGR parameter of the current background, which every set_color sequence carries. It
// starts at 0, so until set_background is called that place resets the attributes again.
extern int background;

void poscur(int x, int y);

// Each moves the cursor n cells; nothing is sent for n of 0 or less, which a terminal
// would take as a movement by one cell or not at all.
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

// The same functions under names that <term.h> leaves alone, for a source file that
// includes it.
inline void ansi_cursor_up(int n) {
    cursor_up(n);
}
inline void ansi_cursor_down(int n) {
    cursor_down(n);
}
inline void ansi_cursor_right(int n) {
    cursor_right(n);
}
inline void ansi_cursor_left(int n) {
    cursor_left(n);
}
inline void ansi_save_cursor() {
    save_cursor();
}
inline void ansi_restore_cursor() {
    restore_cursor();
}
inline void ansi_clear_screen() {
    clear_screen();
}
inline void ansi_set_background(int n) {
    set_background(n);
}

}  // namespace xferbar::screen

#pragma GCC visibility pop

#pragma pop_macro("set_background")
#pragma pop_macro("clear_screen")
#pragma pop_macro("restore_cursor")
#pragma pop_macro("save_cursor")
#pragma pop_macro("cursor_left")
#pragma pop_macro("cursor_right")
#pragma pop_macro("cursor_down")
#pragma pop_macro("cursor_up")
