#include <xferbar/platform/console.hpp>

#include <xferbar/platform/text_output.hpp>

namespace xferbar::dos {

void clrscr() {
    write("\x1B[2J\x1B[1;1H");
}

void gotoxy(int x, int y) {
    if (x < 1 || x > console_columns || y < 1 || y > console_rows) {
        return;
    }
    write("\x1B[");
    write_number(y);
    write_char(';');
    write_number(x);
    write_char('H');
}

}  // namespace xferbar::dos
