#include <xferbar/screen/sequences.hpp>

#include <string_view>

#include <xferbar/platform/text_output.hpp>
#include "platform/cursor_position.hpp"

namespace xferbar::screen {

int background = 0;

namespace {

constexpr int blink_bit = 0x80;
constexpr int intensity_bit = 0x08;
constexpr int colour_bits = 0x07;
constexpr int background_bits = 0x70;
constexpr int background_shift = 4;

// ESC [ prefix number final, e.g. ESC[2B.
void sequence(std::string_view prefix, int number, char final_byte) {
    xferbar::dos::write("\x1B[");
    xferbar::dos::write(prefix);
    xferbar::dos::write_number(number);
    xferbar::dos::write_char(final_byte);
}

// A cursor movement by n cells. A terminal takes a count of 0 as 1, and a minus sign makes
// no valid sequence, so a movement by 0 or fewer cells is not sent.
void move(int n, char final_byte) {
    if (n > 0) {
        sequence("", n, final_byte);
    }
}

}  // namespace

void poscur(int x, int y) {
    xferbar::dos::write_cursor_position(x, y);
}

void cursor_up(int n) {
    move(n, 'A');
}
void cursor_down(int n) {
    move(n, 'B');
}
void cursor_right(int n) {
    move(n, 'C');
}
void cursor_left(int n) {
    move(n, 'D');
}
void save_cursor() {
    xferbar::dos::write("\x1B[s");
}
void restore_cursor() {
    xferbar::dos::write("\x1B[u");
}
void clear_screen() {
    xferbar::dos::write("\x1B[2J");
}
void erase_eol() {
    xferbar::dos::write("\x1B[k");
}
void erase_to_end_of_line() {
    xferbar::dos::write("\x1B[K");
}
void reset_attributes() {
    xferbar::dos::write("\x1B[0m");
}
void hide_cursor() {
    xferbar::dos::write("\x1B[?25l");
}
void show_cursor() {
    xferbar::dos::write("\x1B[?25h");
}

void set_color(int attr) {
    xferbar::dos::write("\x1B[0;");
    if ((attr & blink_bit) != 0) {
        xferbar::dos::write("5;");
    }
    if ((attr & intensity_bit) != 0) {
        xferbar::dos::write("1;");
    }
    xferbar::dos::write_number(background);
    xferbar::dos::write_char(';');
    xferbar::dos::write_number(30 + ibm2ansi[static_cast<unsigned>(attr) & colour_bits]);
    xferbar::dos::write_char('m');
}

void set_background(int n) {
    // Masked so that a colour number out of range still names a colour of the table.
    background = 40 + ibm2ansi[static_cast<unsigned>(n) & colour_bits];
    sequence("", background, 'm');
}

void set_attr(int attr) {
    set_color(attr);
    set_background((attr & background_bits) >> background_shift);
}

void set_display_mode(int mode) {
    sequence("=", mode, 'h');
}
void reset_display_mode(int mode) {
    sequence("=", mode, 'l');
}

}  // namespace xferbar::screen
