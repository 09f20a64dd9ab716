// A door that mixes curses with the screen library: <curses.h> comes first, with its
// `struct screen` and its macros, and the door has a global of that name too.
#include <curses.h>

#include <xferbar/screen.hpp>

const char* screen = "main";

int main() {
    namespace ansi = xferbar::screen;
    ansi::set_attr(0x1E);
    ansi::drawbox(1, 1, 3, 3, ansi::singlebox);
    ansi::poscur(2, 2);
    xferbar::dos::write(screen);
    xferbar::dos::write("\n");
    xferbar::dos::flush();
}
