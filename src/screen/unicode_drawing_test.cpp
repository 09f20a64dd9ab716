// Drawing with Unicode characters and UTF-8 text, on code page 437 and UTF-8 outputs.
#include <xferbar/screen/drawing.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <xferbar/platform/encoding.hpp>
#include <xferbar/platform/text_output.hpp>
#include <xferbar/screen/box_sets.hpp>

namespace {

using xferbar::dos::encoding;

// The encoding is set outside the capture object and would carry over to later cases, so it is put
// back to code page 437 once draw has run.
std::string drawn_in(encoding chosen, const std::function<void()>& draw) {
    xferbar::dos::capture out;
    xferbar::dos::set_encoding(chosen);
    draw();
    xferbar::dos::set_encoding(encoding::cp437);
    return out.take();
}

// One draw serves both expectations. Cursor positions count cells, so they are the same in cp437
// and utf8; only the bytes of the characters differ.
struct drawing_case {
    const char* what;
    std::function<void()> draw;
    std::string cp437;
    std::string utf8;
};

TEST(UnicodeDrawing, EachFunctionDrawsTheCharacterInBothEncodings) {
    // The full block is the one byte DB on code page 437 and three bytes in UTF-8, yet fills one
    // cell in either. A character the code page lacks gives one question mark for each cell. In
    // the one-row rectangle the top and bottom sides fall on the same row, so its two cells are
    // written twice.
    const drawing_case cases[] = {
        {"hlin of the full block", [] { xferbar::screen::hlin(1, 3, 2, U'\u2588'); },
         "\x1B[2;1H\xDB\xDB\xDB", "\x1B[2;1H\u2588\u2588\u2588"},
        {"vlin of a double line as char16_t", [] { xferbar::screen::vlin(4, 1, 2, u'\u2551'); },
         "\x1B[1;4H\xBA\x1B[2;4H\xBA", "\x1B[1;4H\u2551\x1B[2;4H\u2551"},
        {"fill_rectangle of a shade",
         [] { xferbar::screen::fill_rectangle(1, 1, 2, 2, U'\u2591'); },
         "\x1B[1;1H\xB0\xB0\x1B[2;1H\xB0\xB0", "\x1B[1;1H\u2591\u2591\x1B[2;1H\u2591\u2591"},
        {"draw_rectangle of one row, written twice",
         [] { xferbar::screen::draw_rectangle(3, 1, 4, 1, U'\u2580'); },
         "\x1B[1;3H\xDF\xDF\x1B[1;3H\xDF\xDF", "\x1B[1;3H\u2580\u2580\x1B[1;3H\u2580\u2580"},
        {"a character code page 437 lacks", [] { xferbar::screen::hlin(1, 2, 1, U'\u2603'); },
         "\x1B[1;1H??", "\x1B[1;1H\u2603\u2603"},
        {"UTF-8 text at a position", [] { xferbar::screen::write_utf8_at(3, 7, "Caf\u00E9\n"); },
         "\x1B[7;3HCaf\x82\r\n", "\x1B[7;3HCaf\u00E9\r\n"},
#if defined(__cpp_char8_t)
        {"char8_t text at a position", [] { xferbar::screen::write_at(1, 1, u8"\u00FC"); },
         "\x1B[1;1H\x81", "\x1B[1;1H\u00FC"},
#endif
        // Code page 437 bytes keep their meaning beside the Unicode ones.
        {"a code page 437 byte", [] { xferbar::screen::hlin(1, 1, 1, '\xC4'); }, "\x1B[1;1H\xC4",
         "\x1B[1;1H\u2500"},
        {"a box set", [] { xferbar::screen::drawbox(1, 1, 2, 2, xferbar::screen::singlebox); },
         "\x1B[1;1H\xDA\x1B[1;2H\xBF\x1B[2;1H\xC0\x1B[2;2H\xD9",
         "\x1B[1;1H\u250C\x1B[1;2H\u2510\x1B[2;1H\u2514\x1B[2;2H\u2518"},
        {"code page 437 text at a position", [] { xferbar::screen::write_at(1, 1, "\x82"); },
         "\x1B[1;1H\x82", "\x1B[1;1H\u00E9"},
    };
    // Each draw runs twice, so it must not keep state between runs.
    for (const auto& c : cases) {
        EXPECT_EQ(drawn_in(encoding::cp437, c.draw), c.cp437) << c.what << ", code page 437";
        EXPECT_EQ(drawn_in(encoding::utf8, c.draw), c.utf8) << c.what << ", UTF-8";
    }
}

// An integer code that is no byte is drawn as the replacement, not as its low eight bits:
// 0x2588 once drew 0x88, an e with a circumflex.
TEST(UnicodeDrawing, AnIntegerCodeBeyondTheBytesIsTheReplacement) {
    EXPECT_EQ(drawn_in(encoding::cp437, [] { xferbar::screen::hlin(1, 2, 1, 0x2588); }),
              "\x1B[1;1H??");
    // The low eight bits of 0x1C4 are C4, a valid line character, so cutting the value down would
    // show here as a wrong glyph.
    EXPECT_EQ(drawn_in(encoding::cp437, [] { xferbar::screen::vlin(1, 1, 1, 0x1C4L); }),
              "\x1B[1;1H?");
    // Negative codes are covered as well, on the UTF-8 output: -1000 would leave 0x18 if only its
    // low byte were kept.
    EXPECT_EQ(drawn_in(encoding::utf8, [] { xferbar::screen::fill_rectangle(1, 1, 1, 1, -1000); }),
              "\x1B[1;1H?");
}

}  // namespace
