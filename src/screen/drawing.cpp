#include <xferbar/screen/drawing.hpp>

#include <cstdint>

#include <xferbar/platform/text_output.hpp>
#include "screen/cursor_position.hpp"

namespace xferbar::screen {
namespace {

// Coordinates one step inside an int corner can lie just past the int range, so the
// drawing works in 64 bits, where every sum of two ints and every count fits.
using coordinate = std::int64_t;

void repeat(char ch, coordinate first, coordinate last) {
    for (coordinate i = first; i <= last; ++i) {
        xferbar::dos::write_char(ch);
    }
}

void run_across(coordinate x1, coordinate x2, coordinate y, char ch) {
    write_position(x1, y);
    repeat(ch, x1, x2);
}

void run_down(coordinate x, coordinate y1, coordinate y2, char ch) {
    for (coordinate y = y1; y <= y2; ++y) {
        write_position(x, y);
        xferbar::dos::write_char(ch);
    }
}

}  // namespace

void hlin(int x1, int x2, int y, character ch) {
    run_across(x1, x2, y, ch.byte());
}

void vlin(int x, int y1, int y2, character ch) {
    run_down(x, y1, y2, ch.byte());
}

void drawbox(int x1, int y1, int x2, int y2, const t_boxparts& set) {
    const coordinate left = x1;
    const coordinate top = y1;
    const coordinate right = x2;
    const coordinate bottom = y2;
    write_position(left, top);
    xferbar::dos::write_char(set.ul);
    run_across(left + 1, right - 1, top, set.top);
    xferbar::dos::write_char(set.ur);
    run_down(left, top + 1, bottom - 1, set.lt);
    run_down(right, top + 1, bottom - 1, set.rt);
    write_position(left, bottom);
    xferbar::dos::write_char(set.ll);
    run_across(left + 1, right - 1, bottom, set.btm);
    xferbar::dos::write_char(set.lr);
}

void fill_rectangle(int x1, int y1, int x2, int y2, character ch) {
    for (coordinate y = y1; y <= y2; ++y) {
        run_across(x1, x2, y, ch.byte());
    }
}

void draw_rectangle(int x1, int y1, int x2, int y2, character ch) {
    const coordinate top = y1;
    const coordinate bottom = y2;
    run_across(x1, x2, top, ch.byte());
    run_down(x1, top + 1, bottom - 1, ch.byte());
    run_down(x2, top + 1, bottom - 1, ch.byte());
    run_across(x1, x2, bottom, ch.byte());
}

void write_at(int x, int y, std::string_view text) {
    write_position(x, y);
    xferbar::dos::write(text);
}

}  // namespace xferbar::screen
