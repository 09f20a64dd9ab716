/*
 * Checks the exact bytes the drawing functions send, and the byte values of the box sets and named
 * characters. Most tests hand a table of calls to one helper, which runs each call under its own
 * output capture and compares the collected bytes with a literal string. Those strings spell out
 * every cursor position as ESC[row;columnH, so they pin the order of writes and the number of
 * positions as well as the final picture. The characters are expected as single code page 437
 * bytes, so the tests need that encoding in force rather than UTF-8. The box set and named
 * character tests compare constants in memory and draw nothing.
 */
#include <xferbar/screen/drawing.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <xferbar/platform/text_output.hpp>
#include <xferbar/screen/box_sets.hpp>
#include <xferbar/screen/cp437.hpp>

namespace {

std::string bytes_of(const std::function<void()>& draw) {
    // The capture has to exist before draw runs and be read before it goes out of scope. A new one
    // for each call keeps the bytes of one case apart from the next.
    xferbar::dos::capture out;
    draw();
    return out.take();
}

// One row of a test table. The drawing is held as a callable, so nothing is written while the
// table is being built, only once bytes_of has its capture in place.
struct drawing_case {
    const char* what;
    std::function<void()> call;
    std::string expected;
};

void expect_cases(const std::vector<drawing_case>& cases) {
    for (const auto& c : cases) {
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch. Each failure is
        // reported at this same line, so the streamed description is what tells the cases apart.
        EXPECT_EQ(bytes_of(c.call), c.expected) << c.what;
    }
}

// The parts of a set in field order: top, btm, lt, rt, ul, ur, ll, lr.
std::string parts_of(const xferbar::screen::t_boxparts& set) {
    // The braced list of chars builds an eight-character string, one character per field, so a
    // swapped pair of fields shows up as a difference at a known index.
    return {set.top, set.btm, set.lt, set.rt, set.ul, set.ur, set.ll, set.lr};
}

// Compares each set as one string in field order. In singlebox, for example, index 0 and 1 are the
// top and bottom edge (C4 C4) and index 4 is the upper-left corner (DA).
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
    // parts_of lists its fields by hand, so a ninth field would slip past the comparisons above.
    // This stops the build when the struct grows or a part becomes wider than a byte.
    static_assert(sizeof(xferbar::screen::t_boxparts) == 8, "a box set is eight single bytes");
}

// hlin takes columns before the row, while the sequence carries the row first: hlin(5, 75, 4)
// gives ESC[4;5H. Both ends are included, so that run is 75 - 5 + 1 = 71 characters. The INT_MAX
// case guards the loop's end, since stepping a column counter past INT_MAX would overflow. The
// last two cases pin that 0xC4 as an int and 0xDB as an unsigned char reach the output as the same
// bytes as their char forms, even where char is signed.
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
        {"a character code as an int is the same byte",
         [] { xferbar::screen::hlin(1, 2, 1, 0xC4); }, "\x1B[1;1H\xC4\xC4"},
        {"a character code as an unsigned char is the same byte",
         [] { xferbar::screen::hlin(1, 1, 1, static_cast<unsigned char>(0xDB)); }, "\x1B[1;1H\xDB"},
    });
}

// Writing a character moves the cursor right, not down, so each row needs its own position: rows 3
// to 5 give three. An empty run therefore sends nothing at all, unlike hlin, which still sends its
// one position.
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

// The order is upper-left corner, top run, upper-right corner, then left and right edge for each
// inner row, then the bottom row like the top. The right-hand corner has no position of its own;
// it lands where the run leaves the cursor. From column 1 to 4 the run covers 2 and 3, so the
// corner falls on 4. doublebox has four different corners and notchbox has different opposite
// edges, so between them a mix-up of any two parts changes the bytes.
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

// With columns 3 and 4 the top run would go from 4 to 3 and is empty, yet its position ESC[1;4H is
// still sent, and the right corner depends on it. With two rows there are no inner rows, so no
// edges. With one row the bottom is drawn over the top, leaving the lower corners on screen.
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
        {"one row: the top row, then the bottom row over it",
         [] { xferbar::screen::drawbox(1, 2, 3, 2, xferbar::screen::asciibox); },
         "\x1B[2;1H+\x1B[2;2H-+"
         "\x1B[2;1H+\x1B[2;2H-+"},
    });
}

// A box writes only within its columns and rows: one column wide it is its left edge, and
// with its corners the wrong way round it has no cells at all.
TEST(Drawbox, NothingLandsOutsideTheBox) {
    using xferbar::screen::asciibox;
    using xferbar::screen::singlebox;
    // In the one-column case a right corner after the run's position would land in column 6,
    // outside the box. singlebox is used there because its corners differ, which proves that the
    // left ones are drawn; asciibox has the same character in all four. The reversed boxes expect
    // an empty string, so not even a cursor position may go out.
    expect_cases({
        {"one column: the left corners and the left edge",
         [] { xferbar::screen::drawbox(5, 1, 5, 4, singlebox); },
         "\x1B[1;5H\xDA"
         "\x1B[2;5H\xB3"
         "\x1B[3;5H\xB3"
         "\x1B[4;5H\xC0"},
        {"one cell: the upper-left corner, then the lower-left over it",
         [] { xferbar::screen::drawbox(1, 1, 1, 1, asciibox); }, "\x1B[1;1H+\x1B[1;1H+"},
        {"x2 before x1", [] { xferbar::screen::drawbox(5, 1, 3, 3, asciibox); }, ""},
        {"y2 above y1", [] { xferbar::screen::drawbox(1, 3, 4, 1, asciibox); }, ""},
        {"both the wrong way round", [] { xferbar::screen::drawbox(4, 4, 1, 1, asciibox); }, ""},
    });
}

// Each row is a run with its own position. Reversed columns still leave one bare position per row,
// here for rows 2, 3 and 4, whereas drawbox sends nothing for them. Reversed rows leave no row to
// visit, so nothing is sent.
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

// Corners and edges share one character, so top and bottom are each a single run over the full
// width, with no separate corner writes: columns 4 to 54 give 51 characters. The sides cover only
// the rows strictly between, which is why two rows have none.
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

// The arguments are column then row, so (3, 7) becomes ESC[7;3H. Empty text still moves the
// cursor, which a caller can rely on to place later output.
TEST(WriteAt, PositionsThenWritesTheText) {
    expect_cases({
        {"text at column 3, row 7", [] { xferbar::screen::write_at(3, 7, "Hello"); },
         "\x1B[7;3HHello"},
        {"a newline leaves as CR LF", [] { xferbar::screen::write_at(1, 2, "a\nb"); },
         "\x1B[2;1Ha\r\nb"},
        {"empty text sends the position", [] { xferbar::screen::write_at(80, 25, ""); },
         "\x1B[25;80H"},
    });
}

TEST(Cp437, NamedCharactersAreTheirCodePageBytes) {
    namespace cp437 = xferbar::screen::cp437;
    // The names stand in the same order as the bytes in the expected literal, so the index of a
    // mismatch identifies the constant. A new name has to be added at the same place in both.
    const std::string blocks = {cp437::full_block,       cp437::upper_half_block,
                                cp437::lower_half_block, cp437::left_half_block,
                                cp437::right_half_block, cp437::light_shade,
                                cp437::medium_shade,     cp437::dark_shade};
    EXPECT_EQ(blocks, "\xDB\xDF\xDC\xDD\xDE\xB0\xB1\xB2");
    const std::string arrows = {cp437::up_arrow,     cp437::down_arrow,    cp437::right_arrow,
                                cp437::left_arrow,   cp437::up_down_arrow, cp437::left_right_arrow,
                                cp437::up_triangle,  cp437::down_triangle, cp437::right_triangle,
                                cp437::left_triangle};
    // Several of these bytes are control codes to an ANSI terminal, 0x1B being ESC itself. They
    // are only compared in memory here and never sent to the output.
    EXPECT_EQ(arrows, "\x18\x19\x1A\x1B\x12\x1D\x1E\x1F\x10\x11");
    const std::string single = {
        cp437::single_horizontal,  cp437::single_vertical,   cp437::single_upper_left,
        cp437::single_upper_right, cp437::single_lower_left, cp437::single_lower_right,
        cp437::single_left_tee,    cp437::single_right_tee,  cp437::single_top_tee,
        cp437::single_bottom_tee,  cp437::single_cross};
    EXPECT_EQ(single, "\xC4\xB3\xDA\xBF\xC0\xD9\xC3\xB4\xC2\xC1\xC5");
    // Same order as the single lines: horizontal, vertical, four corners, four tees, cross.
    const std::string dbl = {
        cp437::double_horizontal,  cp437::double_vertical,   cp437::double_upper_left,
        cp437::double_upper_right, cp437::double_lower_left, cp437::double_lower_right,
        cp437::double_left_tee,    cp437::double_right_tee,  cp437::double_top_tee,
        cp437::double_bottom_tee,  cp437::double_cross};
    EXPECT_EQ(dbl, "\xCD\xBA\xC9\xBB\xC8\xBC\xCC\xB9\xCB\xCA\xCE");
    // The box sets and the named lines agree.
    EXPECT_EQ(
        parts_of(xferbar::screen::singlebox),
        std::string({cp437::single_horizontal, cp437::single_horizontal, cp437::single_vertical,
                     cp437::single_vertical, cp437::single_upper_left, cp437::single_upper_right,
                     cp437::single_lower_left, cp437::single_lower_right}));
}

// At the ends of the int range no corner's neighbour wraps around to the other end, and no
// run wraps around into billions of characters.
TEST(Drawing, CornersAtTheIntLimitsWriteTheDefinedBytes) {
    // The limits as decimal text for a 32-bit int. They are std::string objects so that + can join
    // them to the literals below.
    const std::string max = "2147483647";
    const std::string max_less_1 = "2147483646";
    const std::string max_less_2 = "2147483645";
    const std::string min = "-2147483648";
    const std::string min_plus_1 = "-2147483647";
    using xferbar::screen::asciibox;
    // Coordinates are expected unclamped, with the minus sign included. The cases sit where x1 +
    // 1, x2 - 1 or a loop's last step would leave the int range. In the two-column box ending at
    // INT_MAX the inner run goes from INT_MAX to INT_MAX - 1, so it is empty and only positions
    // the right corner. The three-row rectangle is one column wide, so both sides of its middle
    // row fall on the same cell and it is written twice. A fully reversed draw_rectangle still
    // sends two bare positions, one for each horizontal edge.
    expect_cases({
        {"drawbox of one cell at INT_MAX",
         [] { xferbar::screen::drawbox(INT_MAX, 1, INT_MAX, 1, asciibox); },
         "\x1B[1;" + max + "H+\x1B[1;" + max + "H+"},
        {"drawbox of one cell at INT_MIN",
         [] { xferbar::screen::drawbox(INT_MIN, INT_MIN, INT_MIN, INT_MIN, asciibox); },
         "\x1B[" + min + ";" + min + "H+\x1B[" + min + ";" + min + "H+"},
        {"drawbox one column wide down to INT_MAX",
         [] { xferbar::screen::drawbox(INT_MAX, INT_MAX - 2, INT_MAX, INT_MAX, asciibox); },
         "\x1B[" + max_less_2 + ";" + max + "H+" +      //
             "\x1B[" + max_less_1 + ";" + max + "H|" +  //
             "\x1B[" + max + ";" + max + "H+"},
        {"drawbox of two columns and three rows ending at INT_MAX",
         [] { xferbar::screen::drawbox(INT_MAX - 1, INT_MAX - 2, INT_MAX, INT_MAX, asciibox); },
         "\x1B[" + max_less_2 + ";" + max_less_1 + "H+\x1B[" + max_less_2 + ";" + max + "H+" +
             "\x1B[" + max_less_1 + ";" + max_less_1 + "H|" +  //
             "\x1B[" + max_less_1 + ";" + max + "H|" +         //
             "\x1B[" + max + ";" + max_less_1 + "H+\x1B[" + max + ";" + max + "H+"},
        {"drawbox from INT_MAX back to INT_MIN has no cells",
         [] { xferbar::screen::drawbox(INT_MAX, INT_MAX, INT_MIN, INT_MIN, asciibox); }, ""},
        {"drawbox from INT_MIN to INT_MIN + 1 is its four corners",
         [] { xferbar::screen::drawbox(INT_MIN, INT_MIN, INT_MIN + 1, INT_MIN + 1, asciibox); },
         "\x1B[" + min + ";" + min + "H+\x1B[" + min + ";" + min_plus_1 + "H+" +  //
             "\x1B[" + min_plus_1 + ";" + min + "H+\x1B[" + min_plus_1 + ";" + min_plus_1 + "H+"},
        {"draw_rectangle of one cell at INT_MAX",
         [] { xferbar::screen::draw_rectangle(INT_MAX, INT_MAX, INT_MAX, INT_MAX, '#'); },
         "\x1B[" + max + ";" + max + "H#\x1B[" + max + ";" + max + "H#"},
        {"draw_rectangle of one cell at INT_MIN",
         [] { xferbar::screen::draw_rectangle(INT_MIN, INT_MIN, INT_MIN, INT_MIN, '#'); },
         "\x1B[" + min + ";" + min + "H#\x1B[" + min + ";" + min + "H#"},
        {"draw_rectangle of three rows from INT_MIN",
         [] { xferbar::screen::draw_rectangle(1, INT_MIN, 1, INT_MIN + 2, '#'); },
         "\x1B[" + min + ";1H#\x1B[" + min_plus_1 + ";1H#\x1B[" + min_plus_1 + ";1H#" +
             "\x1B[-2147483646;1H#"},
        {"draw_rectangle from INT_MAX back to INT_MIN",
         [] { xferbar::screen::draw_rectangle(INT_MAX, INT_MAX, INT_MIN, INT_MIN, '#'); },
         "\x1B[" + max + ";" + max + "H\x1B[" + min + ";" + max + "H"},
        {"hlin from INT_MAX to INT_MIN sends only the position",
         [] { xferbar::screen::hlin(INT_MAX, INT_MIN, INT_MIN, '='); },
         "\x1B[" + min + ";" + max + "H"},
        {"hlin of the two lowest columns",
         [] { xferbar::screen::hlin(INT_MIN, INT_MIN + 1, 1, '='); }, "\x1B[1;" + min + "H=="},
        {"vlin from INT_MAX to INT_MIN sends nothing",
         [] { xferbar::screen::vlin(1, INT_MAX, INT_MIN, '|'); }, ""},
        {"fill_rectangle of one cell at each limit",
         [] {
             // Both calls run under one capture, so the expected string is their output end to
             // end. Column and row take opposite limits, and the second call swaps them, so a
             // mix-up of x and y would show.
             xferbar::screen::fill_rectangle(INT_MAX, INT_MIN, INT_MAX, INT_MIN, '*');
             xferbar::screen::fill_rectangle(INT_MIN, INT_MAX, INT_MIN, INT_MAX, '*');
         },
         "\x1B[" + min + ";" + max + "H*\x1B[" + max + ";" + min + "H*"},
        {"fill_rectangle with y2 below y1 at the limits sends nothing",
         [] { xferbar::screen::fill_rectangle(1, INT_MAX, 1, INT_MIN, '*'); }, ""},
        {"write_at the limits", [] { xferbar::screen::write_at(INT_MIN, INT_MAX, "x"); },
         "\x1B[" + max + ";" + min + "Hx"},
    });
}

}  // namespace
