#include <xferbar/screen/drawing.hpp>

#include <cstdint>

#include <xferbar/platform/text_output.hpp>
#include "platform/cursor_position.hpp"

namespace xferbar::screen {
namespace {

// Coordinates one step inside an int corner can lie just past the int range, so the
// drawing works in 64 bits, where every sum of two ints and every count fits.
using coordinate = std::int64_t;

// One cell's character: a code page 437 byte or a Unicode character.
void put(char byte) {
    xferbar::dos::write_char(byte);
}
void put(char32_t code_point) {
    xferbar::dos::write_unicode(code_point);
}

template <typename Cell>
void repeat(Cell ch, coordinate first, coordinate last) {
    for (coordinate i = first; i <= last; ++i) {
        put(ch);
    }
}

template <typename Cell>
void run_across(coordinate x1, coordinate x2, coordinate y, Cell ch) {
    xferbar::dos::write_cursor_position(x1, y);
    repeat(ch, x1, x2);
}

template <typename Cell>
void run_down(coordinate x, coordinate y1, coordinate y2, Cell ch) {
    for (coordinate y = y1; y <= y2; ++y) {
        xferbar::dos::write_cursor_position(x, y);
        put(ch);
    }
}

template <typename Cell>
void fill(coordinate x1, coordinate y1, coordinate x2, coordinate y2, Cell ch) {
    for (coordinate y = y1; y <= y2; ++y) {
        run_across(x1, x2, y, ch);
    }
}

template <typename Cell>
void outline(coordinate x1, coordinate y1, coordinate x2, coordinate y2, Cell ch) {
    run_across(x1, x2, y1, ch);
    run_down(x1, y1 + 1, y2 - 1, ch);
    run_down(x2, y1 + 1, y2 - 1, ch);
    run_across(x1, x2, y2, ch);
}

// One edge of a box from corner to corner, the corners written straight after the run
// before them.
void box_edge(coordinate left, coordinate right, coordinate y, char first_corner, char edge,
              char last_corner) {
    xferbar::dos::write_cursor_position(left, y);
    put(first_corner);
    run_across(left + 1, right - 1, y, edge);
    put(last_corner);
}

// A box one column wide: its right parts would stand beside it, so only the left ones are
// written.
void left_edge_box(coordinate x, coordinate top, coordinate bottom, const t_boxparts& set) {
    xferbar::dos::write_cursor_position(x, top);
    put(set.ul);
    run_down(x, top + 1, bottom - 1, set.lt);
    xferbar::dos::write_cursor_position(x, bottom);
    put(set.ll);
}

}  // namespace

void hlin(int x1, int x2, int y, character ch) {
    run_across(x1, x2, y, ch.byte());
}
void hlin(int x1, int x2, int y, unicode_character ch) {
    run_across(x1, x2, y, ch.code_point());
}

void vlin(int x, int y1, int y2, character ch) {
    run_down(x, y1, y2, ch.byte());
}
void vlin(int x, int y1, int y2, unicode_character ch) {
    run_down(x, y1, y2, ch.code_point());
}

void drawbox(int x1, int y1, int x2, int y2, const t_boxparts& set) {
    const coordinate left = x1;
    const coordinate top = y1;
    const coordinate right = x2;
    const coordinate bottom = y2;
    if (right < left || bottom < top) {
        return;
    }
    if (right == left) {
        left_edge_box(left, top, bottom, set);
        return;
    }
    box_edge(left, right, top, set.ul, set.top, set.ur);
    run_down(left, top + 1, bottom - 1, set.lt);
    run_down(right, top + 1, bottom - 1, set.rt);
    box_edge(left, right, bottom, set.ll, set.btm, set.lr);
}

void fill_rectangle(int x1, int y1, int x2, int y2, character ch) {
    fill(x1, y1, x2, y2, ch.byte());
}
void fill_rectangle(int x1, int y1, int x2, int y2, unicode_character ch) {
    fill(x1, y1, x2, y2, ch.code_point());
}

void draw_rectangle(int x1, int y1, int x2, int y2, character ch) {
    outline(x1, y1, x2, y2, ch.byte());
}
void draw_rectangle(int x1, int y1, int x2, int y2, unicode_character ch) {
    outline(x1, y1, x2, y2, ch.code_point());
}

void write_at(int x, int y, std::string_view text) {
    xferbar::dos::write_cursor_position(x, y);
    xferbar::dos::write(text);
}

void write_utf8_at(int x, int y, std::string_view text) {
    xferbar::dos::write_cursor_position(x, y);
    xferbar::dos::write_utf8(text);
}

}  // namespace xferbar::screen
