#include "platform/text_output.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/console.hpp"

namespace {

using namespace std::string_literals;

TEST(TextOutput, NewlinesLeaveAsCrLfAndOtherBytesPassUnchanged) {
    dos::capture out;
    dos::write("a\nb\n\n");
    dos::write_char('\n');
    dos::write("\r\x1B\xC4\xDB"s + '\0' + "end"s);
    EXPECT_EQ(out.take(), "a\r\nb\r\n\r\n\r\n\r\x1B\xC4\xDB"s + '\0' + "end"s);
}

TEST(TextOutput, NumbersAreDecimalWithoutPadding) {
    dos::capture out;
    dos::write_number(0);
    dos::write_char(' ');
    dos::write_number(-17);
    dos::write_char(' ');
    dos::write_number(40000);
    dos::write_char(' ');
    dos::write_number(std::numeric_limits<std::int64_t>::max());
    dos::write_char(' ');
    dos::write_number(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(out.take(), "0 -17 40000 9223372036854775807 -9223372036854775808");
}

TEST(TextOutput, OutputLargerThanTheBufferArrivesWholeAndInOrder) {
    dos::capture out;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        dos::write_number(i);
        dos::write("\n");
        expected += std::to_string(i) + "\r\n";
    }
    EXPECT_EQ(out.take(), expected);
}

TEST(TextOutput, NestedCaptureRestoresTheOuterOne) {
    dos::capture outer;
    dos::write("1");
    {
        dos::capture inner;
        dos::write("2");
        EXPECT_EQ(inner.take(), "2");
    }
    dos::write("3");
    EXPECT_EQ(outer.take(), "13");
}

TEST(Console, ClrscrClearsThenHomes) {
    dos::capture out;
    dos::clrscr();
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
        dos::capture out;
        dos::gotoxy(c.x, c.y);
        EXPECT_EQ(out.take(), c.bytes) << "gotoxy(" << c.x << ", " << c.y << ")";
    }
}

}  // namespace
