/*
 * Checks which bytes of a drawing file count as the drawing, how it is written in both output
 * encodings, and what pipe codes turn into. The first test compares strings directly; the others
 * capture the output under a chosen encoding and compare it byte for byte.
 */
#include <xferbar/door/ansi_art.hpp>

#include <gtest/gtest.h>

#include <string>

#include <xferbar/platform/text_output.hpp>
#include "support/run_program.hpp"

namespace {

using namespace std::string_literals;
using xferbar::door::art_of;
using xferbar::dos::encoding;

// A SAUCE record of 128 bytes, with `comments` lines of comment block before it.
std::string sauce(int comments) {
    // 7 + 121 makes the 128 bytes of a record, without which the reader would not find its start.
    std::string record = "SAUCE00" + std::string(121, ' ');
    record[104] = static_cast<char>(comments);
    std::string block;
    if (comments > 0) {
        block = "COMNT" + std::string(64 * static_cast<std::size_t>(comments), 'c');
    }
    return block + record;
}

const std::string drawing = "\x1B[1;31m\xDB\xDB\x1B[0m\r\nhi\r\n";

TEST(AnsiArt, TheDrawingWithoutCtrlZOrSauce) {
    // art_of returns a view into the temporary string, which lives just until this comparison
    // ends; keeping the view in a variable would leave it dangling.
    EXPECT_EQ(art_of(drawing + "\x1A" + sauce(0)), drawing);
    EXPECT_EQ(art_of(drawing + "\x1A" + sauce(2)), drawing);
    EXPECT_EQ(art_of(drawing + "\x1A" + "garbage"), drawing);
    EXPECT_EQ(art_of(drawing + sauce(0)), drawing);
    EXPECT_EQ(art_of(drawing + sauce(1)), drawing);
    EXPECT_EQ(art_of(drawing), drawing);
    // The id alone is shorter than a record, so it stays as drawing.
    EXPECT_EQ(art_of("SAUCE00"), "SAUCE00");
}

// Captures output under one encoding and puts the former one back at the end of the scope, even
// when an ASSERT leaves the test early. `before` is initialised before the constructor's body
// changes the encoding.
struct captured_in {
    explicit captured_in(encoding chosen) : before(xferbar::dos::output_encoding()) {
        xferbar::dos::set_encoding(chosen);
    }
    ~captured_in() { xferbar::dos::set_encoding(before); }
    encoding before;
    xferbar::dos::capture output;
};

TEST(AnsiArt, ShownAsDrawnInEitherEncoding) {
    const test_support::temp_dir dir;
    dir.write_file("art.ans", drawing + "\x1A" + sauce(1));
    {
        captured_in cp437(encoding::cp437);
        ASSERT_TRUE(xferbar::door::show_ansi_file((dir.path() / "art.ans").c_str()));
        EXPECT_EQ(cp437.output.take(), drawing);
    }
    {
        captured_in utf8(encoding::utf8);
        ASSERT_TRUE(xferbar::door::show_ansi_file((dir.path() / "art.ans").c_str()));
        EXPECT_EQ(utf8.output.take(), "\x1B[1;31m\xE2\x96\x88\xE2\x96\x88\x1B[0m\r\nhi\r\n");
        EXPECT_FALSE(xferbar::door::show_ansi_file((dir.path() / "none.ans").c_str()));
        // Empty because the take above already removed the drawing, and a file that cannot be
        // opened writes nothing.
        EXPECT_EQ(utf8.output.take(), "");
    }
}

// In "|01|17x" the attribute goes from 0x07 to 0x01, then to 0x11: the background code keeps the
// blue foreground, so its sequence names both colours.
TEST(AnsiArt, PipeCodesBecomeColours) {
    struct example {
        std::string text;
        encoding text_is;
        std::string written;
        int attribute_after;
    };
    const example examples[] = {
        {"plain", encoding::cp437, "plain", 0x07},
        {"|12red|07 grey", encoding::cp437, "\x1B[0;1;31;40mred\x1B[0;37;40m grey", 0x07},
        {"|01|17x", encoding::cp437, "\x1B[0;34;40m\x1B[0;34;44mx", 0x11},
        {"|15|23", encoding::cp437, "\x1B[0;1;37;40m\x1B[0;1;37;47m", 0x7F},
        // Not codes: past 23, one digit, a bare bar.
        {"|24 |5 a|b |", encoding::cp437, "|24 |5 a|b |", 0x07},
        {"|14Caf\x82", encoding::cp437, "\x1B[0;1;33;40mCaf\x82", 0x0E},
        {"|14Caf\xC3\xA9", encoding::utf8, "\x1B[0;1;33;40mCaf\x82", 0x0E},
    };
    for (const example& e : examples) {
        // A fresh capture for each example, so that a failed one leaves no output to the next.
        captured_in cp437(encoding::cp437);
        EXPECT_EQ(xferbar::door::write_pipe_text(e.text, e.text_is), e.attribute_after) << e.text;
        EXPECT_EQ(cp437.output.take(), e.written) << e.text;
    }
}

}  // namespace
