// A door that includes curses' <term.h> before the screen library, whose macros rename
// eight of the library's functions, and draws with Unicode characters and UTF-8 text in
// both encodings.
#include <curses.h>
#include <term.h>

#include <xferbar/screen.hpp>

// The library's header puts back the terminfo macros it set aside.
#if !defined(cursor_up) || !defined(clear_screen) || !defined(set_background)
#error "the screen header took away the macros of <term.h>"
#endif

int main() {
    namespace ansi = xferbar::screen;
    ansi::ansi_clear_screen();
    ansi::ansi_set_background(1);
    ansi::ansi_cursor_down(2);
    ansi::ansi_cursor_up(0);
    ansi::hlin(1, 2, 3, U'\u2588');
    xferbar::dos::write_utf8("Caf\xC3\xA9\n");
    xferbar::dos::set_encoding(xferbar::dos::encoding::utf8);
    ansi::hlin(1, 2, 4, U'\u2588');
#if defined(__cpp_char8_t)
    xferbar::dos::write(u8"Caf\u00E9\n");
#else
    xferbar::dos::write_utf8("Caf\xC3\xA9\n");
#endif
    xferbar::dos::write_char(0x2588);
    xferbar::dos::flush();
}
