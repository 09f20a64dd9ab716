// Draws a small framed label with the installed screen library.
#include <screen/screen.hpp>

int main() {
    screen::set_color(11);
    screen::drawbox(1, 1, 4, 3, screen::doublebox);
    screen::poscur(2, 2);
    dos::write("ok\n");
    dos::flush();
}
