// Draws a small framed label with the installed screen library, then a frame's top in UTF-8
// as a door for UTF-8 terminals sends it.
#include <xferbar/screen.hpp>

int main() {
    xferbar::screen::set_color(11);
    xferbar::screen::drawbox(1, 1, 4, 3, xferbar::screen::doublebox);
    xferbar::screen::poscur(2, 2);
    xferbar::dos::write("ok\n");
    xferbar::dos::set_encoding(xferbar::dos::encoding::utf8);
    xferbar::screen::hlin(1, 4, 4, xferbar::screen::doublebox.top);
    xferbar::dos::flush();
}
