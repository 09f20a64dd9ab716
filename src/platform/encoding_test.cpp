/*
 * Checks which bytes the output path sends for code page 437 input once UTF-8 is chosen, and that
 * the choice can change in mid-stream. Tests install a capture as the sink, write, and compare
 * what take() flushes into it. The encoding is process-wide state, so the fixture sets it around
 * its tests, while the last test does without the fixture to see the default and switches back
 * itself.
 */
#include <xferbar/platform/encoding.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <xferbar/platform/text_output.hpp>
#include "support/iconv.hpp"

namespace {

using namespace std::string_literals;
using xferbar::dos::encoding;

// Sets UTF-8 for one test and restores code page 437 after it, so no other test sees it.
class Utf8Output : public ::testing::Test {
  protected:
    void SetUp() override { xferbar::dos::set_encoding(encoding::utf8); }
    void TearDown() override { xferbar::dos::set_encoding(encoding::cp437); }

    // What write() of the one byte `byte` sends.
    static std::string sent_for(int byte) {
        // A test may already hold a capture; this one takes its place and puts it back on return.
        xferbar::dos::capture out;
        xferbar::dos::write_char(static_cast<char>(byte));
        return out.take();
    }
};

TEST_F(Utf8Output, HighHalfIsCodePage437AsIconvHasIt) {
    std::string high;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        high += static_cast<char>(byte);
    }
    // iconv serves as an independent reference for all 128 bytes; without it the named characters
    // below are skipped too.
    const std::optional<std::string> expected = test_support::iconv_cp437_to_utf8(high);
    if (!expected) {
        GTEST_SKIP() << "iconv with CP437 is not on this machine";
    }
    xferbar::dos::capture out;
    xferbar::dos::write(high);
    EXPECT_EQ(out.take(), *expected);
    // Named ones, whatever iconv says: a frame corner, the full block, the no-break space.
    EXPECT_EQ(sent_for(0xC9), "\u2554");
    EXPECT_EQ(sent_for(0xDB), "\u2588");
    EXPECT_EQ(sent_for(0xFF), "\u00A0");
}

TEST_F(Utf8Output, ControlsATerminalNeedsPassAndTheOthersBecomePcGlyphs) {
    // The s suffix makes this a std::string, so adding '\0' appends a NUL; on a plain literal it
    // would be pointer arithmetic.
    const std::string passing = "\x1B\r\a\b\t"s + '\0';
    for (const char ch : passing) {
        EXPECT_EQ(sent_for(static_cast<unsigned char>(ch)), std::string(1, ch)) << int(ch);
    }
    EXPECT_EQ(sent_for('\n'), "\r\n");
    struct glyph {
        int byte;
        const char* utf8;
    };
    const glyph glyphs[] = {
        {0x01, "\u263A"}, {0x02, "\u263B"}, {0x03, "\u2665"}, {0x06, "\u2660"}, {0x0B, "\u2642"},
        {0x0C, "\u2640"}, {0x0E, "\u266B"}, {0x0F, "\u263C"}, {0x10, "\u25BA"}, {0x13, "\u203C"},
        {0x14, "\u00B6"}, {0x15, "\u00A7"}, {0x18, "\u2191"}, {0x19, "\u2193"}, {0x1A, "\u2192"},
        {0x1C, "\u221F"}, {0x1F, "\u25BC"}, {0x7F, "\u2302"},
    };
    for (const glyph& g : glyphs) {
        EXPECT_EQ(sent_for(g.byte), g.utf8) << g.byte;
    }
    // Every other control leaves as one character outside ASCII, never as itself.
    for (int byte = 0x01; byte < 0x20; ++byte) {
        if (passing.find(static_cast<char>(byte)) != std::string::npos || byte == '\n') {
            continue;
        }
        const std::string sent = sent_for(byte);
        // 0x15, for example, gives U+00A7 as C2 A7: two bytes, and C2 & C0 is C0, where a stray
        // continuation byte would give 80.
        EXPECT_GE(sent.size(), 2u) << byte;
        EXPECT_NE(static_cast<unsigned char>(sent[0]) & 0xC0, 0x80) << byte;
    }
}

TEST_F(Utf8Output, PrintableAsciiAndNumbersPassUnchanged) {
    std::string ascii;
    for (int byte = 0x20; byte < 0x7F; ++byte) {
        ascii += static_cast<char>(byte);
    }
    xferbar::dos::capture out;
    xferbar::dos::write(ascii);
    xferbar::dos::write_number(-40123);
    EXPECT_EQ(out.take(), ascii + "-40123");
}

TEST_F(Utf8Output, OutputLargerThanTheBufferArrivesWhole) {
    xferbar::dos::capture out;
    std::string expected;
    // Each pass sends 3 + 3 + 2 = 8 bytes, 160,000 in all, more than twice the 65,536-byte buffer.
    for (int i = 0; i < 20000; ++i) {
        xferbar::dos::write("\xDB\x18\n");
        expected += "\u2588\u2191\r\n";
    }
    EXPECT_EQ(out.take(), expected);
}

TEST(Encoding, Cp437IsTheDefaultAndSwitchingBackRestoresIt) {
    EXPECT_EQ(xferbar::dos::output_encoding(), encoding::cp437);
    // One capture spans both switches with no take() between, so bytes still buffered must keep
    // their earlier encoding.
    xferbar::dos::capture out;
    xferbar::dos::write("\xC9");
    xferbar::dos::set_encoding(encoding::utf8);
    EXPECT_EQ(xferbar::dos::output_encoding(), encoding::utf8);
    xferbar::dos::write("\xC9");
    xferbar::dos::set_encoding(encoding::cp437);
    xferbar::dos::write("\xC9\x18");
    EXPECT_EQ(out.take(), "\xC9\u2554\xC9\x18");
}

}  // namespace
