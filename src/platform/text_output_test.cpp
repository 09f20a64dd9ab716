#include <xferbar/platform/text_output.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include <xferbar/platform/console.hpp>

namespace {

using namespace std::string_literals;

TEST(TextOutput, NewlinesLeaveAsCrLfAndOtherBytesPassUnchanged) {
    xferbar::dos::capture out;
    xferbar::dos::write("a\nb\n\n");
    xferbar::dos::write_char('\n');
    xferbar::dos::write("\r\x1B\xC4\xDB"s + '\0' + "end"s);
    EXPECT_EQ(out.take(), "a\r\nb\r\n\r\n\r\n\r\x1B\xC4\xDB"s + '\0' + "end"s);
}

TEST(TextOutput, NumbersAreDecimalWithoutPadding) {
    xferbar::dos::capture out;
    xferbar::dos::write_number(0);
    xferbar::dos::write_char(' ');
    xferbar::dos::write_number(-17);
    xferbar::dos::write_char(' ');
    xferbar::dos::write_number(40000);
    xferbar::dos::write_char(' ');
    xferbar::dos::write_number(std::numeric_limits<std::int64_t>::max());
    xferbar::dos::write_char(' ');
    xferbar::dos::write_number(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(out.take(), "0 -17 40000 9223372036854775807 -9223372036854775808");
}

TEST(TextOutput, OutputLargerThanTheBufferArrivesWholeAndInOrder) {
    xferbar::dos::capture out;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        xferbar::dos::write_number(i);
        xferbar::dos::write("\n");
        expected += std::to_string(i) + "\r\n";
    }
    EXPECT_EQ(out.take(), expected);
}

TEST(TextOutput, NestedCaptureRestoresTheOuterOne) {
    xferbar::dos::capture outer;
    xferbar::dos::write("1");
    {
        xferbar::dos::capture inner;
        xferbar::dos::write("2");
        EXPECT_EQ(inner.take(), "2");
    }
    xferbar::dos::write("3");
    EXPECT_EQ(outer.take(), "13");
}

TEST(Console, ClrscrClearsThenHomes) {
    xferbar::dos::capture out;
    xferbar::dos::clrscr();
    EXPECT_EQ(out.take(), "\x1B[2J\x1B[1;1H");
}

TEST(Console, GotoxyWritesRowFirstAndOnlyInsideTheScreen) {
    struct position {
        int x;
        int y;
        const char* bytes;
    };
    const position cases[] = {
        {1, 1, "\x1B[1;1H"},
        {31, 11, "\x1B[11;31H"},
        {80, 25, "\x1B[25;80H"},
        {0, 5, ""},
        {81, 5, ""},
        {5, 0, ""},
        {5, 26, ""},
        {-1, -1, ""},
    };
    for (const position& c : cases) {
        xferbar::dos::capture out;
        xferbar::dos::gotoxy(c.x, c.y);
        EXPECT_EQ(out.take(), c.bytes) << "gotoxy(" << c.x << ", " << c.y << ")";
    }
}

}  // namespace
