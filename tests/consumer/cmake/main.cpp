// Draws a small framed label with the installed screen library.
#include <xferbar/screen.hpp>

int main() {
    xferbar::screen::set_color(11);
    xferbar::screen::drawbox(1, 1, 4, 3, xferbar::screen::doublebox);
    xferbar::screen::poscur(2, 2);
    xferbar::dos::write("ok\n");
    xferbar::dos::flush();
}
