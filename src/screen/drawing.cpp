#include <xferbar/screen/drawing.hpp>

#include <cstdint>

#include <xferbar/platform/text_output.hpp>
#include <xferbar/screen/sequences.hpp>

namespace xferbar::screen {
namespace {

// Counted in 64 bits so that a range ending at INT_MAX still ends.
void repeat(char ch, int first, int last) {
    for (std::int64_t i = first; i <= last; ++i) {
        xferbar::dos::write_char(ch);
    }
}

}  // namespace

void hlin(int x1, int x2, int y, char ch) {
    poscur(x1, y);
    repeat(ch, x1, x2);
}

void vlin(int x, int y1, int y2, char ch) {
    for (std::int64_t y = y1; y <= y2; ++y) {
        poscur(x, static_cast<int>(y));
        xferbar::dos::write_char(ch);
    }
}

void drawbox(int x1, int y1, int x2, int y2, const t_boxparts& set) {
    poscur(x1, y1);
    xferbar::dos::write_char(set.ul);
    hlin(x1 + 1, x2 - 1, y1, set.top);
    xferbar::dos::write_char(set.ur);
    vlin(x1, y1 + 1, y2 - 1, set.lt);
    vlin(x2, y1 + 1, y2 - 1, set.rt);
    poscur(x1, y2);
    xferbar::dos::write_char(set.ll);
    hlin(x1 + 1, x2 - 1, y2, set.btm);
    xferbar::dos::write_char(set.lr);
}

void fill_rectangle(int x1, int y1, int x2, int y2, char ch) {
    for (std::int64_t y = y1; y <= y2; ++y) {
        poscur(x1, static_cast<int>(y));
        repeat(ch, x1, x2);
    }
}

void draw_rectangle(int x1, int y1, int x2, int y2, char ch) {
    hlin(x1, x2, y1, ch);
    vlin(x1, y1 + 1, y2 - 1, ch);
    vlin(x2, y1 + 1, y2 - 1, ch);
    hlin(x1, x2, y2, ch);
}

}  // namespace xferbar::screen
