// Draws a small framed label with the installed screen library, then a frame's top in UTF-8
// as a door for UTF-8 terminals sends it, then UTF-8 text and a Unicode character in both
// encodings.
#include <xferbar/screen.hpp>

int main() {
    xferbar::screen::set_color(11);
    xferbar::screen::drawbox(1, 1, 4, 3, xferbar::screen::doublebox);
    xferbar::screen::poscur(2, 2);
    xferbar::dos::write("ok\n");
    xferbar::dos::set_encoding(xferbar::dos::encoding::utf8);
    xferbar::screen::hlin(1, 4, 4, xferbar::screen::doublebox.top);
    xferbar::screen::write_utf8_at(1, 5, "Caf\xC3\xA9");
    xferbar::dos::write_char(U'\u2591');
    xferbar::dos::set_encoding(xferbar::dos::encoding::cp437);
    xferbar::screen::write_utf8_at(1, 6, "Caf\xC3\xA9");
    xferbar::dos::write_char(U'\u2591');
    xferbar::dos::flush();
}
