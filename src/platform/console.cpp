/*
 * Both calls only queue escape sequences in the shared output buffer; the terminal sees them at a
 * flush or overflow.
 */
#include <xferbar/platform/console.hpp>

#include <xferbar/platform/text_output.hpp>
#include "platform/cursor_position.hpp"

namespace xferbar::dos {

void clrscr() {
    write("\x1B[2J\x1B[1;1H");
}

void gotoxy(int x, int y) {
    if (x < 1 || x > console_columns || y < 1 || y > console_rows) {
        return;
    }
    write_cursor_position(x, y);
}

}  // namespace xferbar::dos
