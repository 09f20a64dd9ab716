#include <xferbar/screen/drawing.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <xferbar/platform/text_output.hpp>
#include <xferbar/screen/box_sets.hpp>

namespace {

std::string bytes_of(const std::function<void()>& draw) {
    xferbar::dos::capture out;
    draw();
    return out.take();
}

struct drawing_case {
    const char* what;
    std::function<void()> call;
    std::string expected;
};

void expect_cases(const std::vector<drawing_case>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(bytes_of(c.call), c.expected) << c.what;
    }
}

// The parts of a set in field order: top, btm, lt, rt, ul, ur, ll, lr.
std::string parts_of(const xferbar::screen::t_boxparts& set) {
    return {set.top, set.btm, set.lt, set.rt, set.ul, set.ur, set.ll, set.lr};
}

TEST(BoxSets, EachSetHoldsItsCodePage437Bytes) {
    const struct {
        const char* name;
        const xferbar::screen::t_boxparts& set;
        std::string parts;
    } sets[] = {
        {"singlebox", xferbar::screen::singlebox, "\xC4\xC4\xB3\xB3\xDA\xBF\xC0\xD9"},
        {"doublebox", xferbar::screen::doublebox, "\xCD\xCD\xBA\xBA\xC9\xBB\xC8\xBC"},
        {"dbltabbox", xferbar::screen::dbltabbox, "\xCD\xCD\xB3\xB3\xD5\xB8\xD4\xBE"},
        {"dblsidebox", xferbar::screen::dblsidebox, "\xC4\xC4\xBA\xBA\xD6\xB7\xD3\xBD"},
        {"notchbox", xferbar::screen::notchbox, "\xDF\xDC\xDD\xDE\xDB\xDB\xDB\xDB"},
        {"asciibox", xferbar::screen::asciibox, "--||++++"},
    };
    for (const auto& s : sets) {
        EXPECT_EQ(parts_of(s.set), s.parts) << s.name;
    }
    static_assert(sizeof(xferbar::screen::t_boxparts) == 8, "a box set is eight single bytes");
}

TEST(Hlin, WritesOnePositionThenTheRun) {
    expect_cases({
        {"the chart's axis run", [] { xferbar::screen::hlin(5, 75, 4, '\xC4'); },
         "\x1B[4;5H" + std::string(71, '\xC4')},
        {"a single column", [] { xferbar::screen::hlin(7, 7, 2, '='); }, "\x1B[2;7H="},
        {"x2 before x1 sends only the position", [] { xferbar::screen::hlin(9, 8, 3, '='); },
         "\x1B[3;9H"},
        {"a run ending at the largest int still ends",
         [] { xferbar::screen::hlin(INT_MAX - 1, INT_MAX, 1, '='); }, "\x1B[1;2147483646H=="},
        {"a newline in the run leaves as CR LF", [] { xferbar::screen::hlin(1, 2, 1, '\n'); },
         "\x1B[1;1H\r\n\r\n"},
    });
}

TEST(Vlin, PositionsEveryRow) {
    expect_cases({
        {"three rows", [] { xferbar::screen::vlin(10, 3, 5, '|'); },
         "\x1B[3;10H|\x1B[4;10H|\x1B[5;10H|"},
        {"a single row", [] { xferbar::screen::vlin(2, 7, 7, '|'); }, "\x1B[7;2H|"},
        {"y2 before y1 sends nothing", [] { xferbar::screen::vlin(2, 7, 6, '|'); }, ""},
        {"a run ending at the largest int still ends",
         [] { xferbar::screen::vlin(1, INT_MAX, INT_MAX, '|'); }, "\x1B[2147483647;1H|"},
    });
}

TEST(Drawbox, DrawsTheEightPartsInOrder) {
    expect_cases({
        {"asciibox from (1, 2) to (4, 4)",
         [] { xferbar::screen::drawbox(1, 2, 4, 4, xferbar::screen::asciibox); },
         "\x1B[2;1H+\x1B[2;2H--+"
         "\x1B[3;1H|"
         "\x1B[3;4H|"
         "\x1B[4;1H+\x1B[4;2H--+"},
        {"doublebox, each part from its own field",
         [] { xferbar::screen::drawbox(3, 1, 5, 3, xferbar::screen::doublebox); },
         "\x1B[1;3H\xC9\x1B[1;4H\xCD\xBB"
         "\x1B[2;3H\xBA"
         "\x1B[2;5H\xBA"
         "\x1B[3;3H\xC8\x1B[3;4H\xCD\xBC"},
        {"notchbox: top and bottom, left and right differ",
         [] { xferbar::screen::drawbox(1, 1, 3, 3, xferbar::screen::notchbox); },
         "\x1B[1;1H\xDB\x1B[1;2H\xDF\xDB"
         "\x1B[2;1H\xDD"
         "\x1B[2;3H\xDE"
         "\x1B[3;1H\xDB\x1B[3;2H\xDC\xDB"},
    });
}

TEST(Drawbox, DegenerateSizes) {
    expect_cases({
        {"two columns: corners side by side after an empty top run",
         [] { xferbar::screen::drawbox(3, 1, 4, 3, xferbar::screen::asciibox); },
         "\x1B[1;3H+\x1B[1;4H+"
         "\x1B[2;3H|"
         "\x1B[2;4H|"
         "\x1B[3;3H+\x1B[3;4H+"},
        {"two rows: no side edges",
         [] { xferbar::screen::drawbox(1, 1, 4, 2, xferbar::screen::asciibox); },
         "\x1B[1;1H+\x1B[1;2H--+"
         "\x1B[2;1H+\x1B[2;2H--+"},
        {"one cell: every corner is still written",
         [] { xferbar::screen::drawbox(2, 2, 2, 2, xferbar::screen::asciibox); },
         "\x1B[2;2H+\x1B[2;3H+"
         "\x1B[2;2H+\x1B[2;3H+"},
    });
}

TEST(FillRectangle, FillsEveryRowFromItsOwnPosition) {
    expect_cases({
        {"three columns, two rows", [] { xferbar::screen::fill_rectangle(2, 1, 4, 2, '.'); },
         "\x1B[1;2H...\x1B[2;2H..."},
        {"x2 before x1 sends only the row positions",
         [] { xferbar::screen::fill_rectangle(5, 2, 3, 4, '*'); }, "\x1B[2;5H\x1B[3;5H\x1B[4;5H"},
        {"y2 before y1 sends nothing", [] { xferbar::screen::fill_rectangle(1, 5, 3, 4, '*'); },
         ""},
    });
}

TEST(DrawRectangle, OutlinesWithOneCharacter) {
    expect_cases({
        {"one row is written twice, as the chart's bars are",
         [] { xferbar::screen::draw_rectangle(4, 5, 54, 5, '\xDB'); },
         "\x1B[5;4H" + std::string(51, '\xDB') + "\x1B[5;4H" + std::string(51, '\xDB')},
        {"three rows: top, left side, right side, bottom",
         [] { xferbar::screen::draw_rectangle(2, 2, 5, 4, '#'); },
         "\x1B[2;2H####"
         "\x1B[3;2H#"
         "\x1B[3;5H#"
         "\x1B[4;2H####"},
        {"two rows: no sides", [] { xferbar::screen::draw_rectangle(1, 1, 2, 2, '#'); },
         "\x1B[1;1H##\x1B[2;1H##"},
    });
}

}  // namespace
