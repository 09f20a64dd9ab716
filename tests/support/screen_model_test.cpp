/*
 * Checks the screen model itself, so that a test relying on it can tell wrong output from a wrong
 * model. The cases cover placement, styles and the input it must refuse.
 */
#include "support/screen_model.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using test_support::rendition;
using test_support::screen_fault;
using test_support::screen_model;

TEST(ScreenModel, PlacesTextAtPositionsAndMovesTheCursor) {
    screen_model screen;
    // After "ab" the cursor is at column 7 of row 3; two rows down puts c at column 7, row 5, and
    // CR LF puts d at column 1, row 6.
    screen.play("\x1B[3;5Hab\x1B[2Bc\r\nd\x1B[1;80Hz");
    EXPECT_EQ(screen.at(5, 3).byte, 'a');
    EXPECT_EQ(screen.at(6, 3).byte, 'b');
    EXPECT_EQ(screen.at(7, 5).byte, 'c');
    EXPECT_EQ(screen.at(1, 6).byte, 'd');
    EXPECT_EQ(screen.at(80, 1).byte, 'z');
    EXPECT_EQ(screen.row_text(3), "    ab" + std::string(74, ' '));

    // From column 10, row 10: up 2 to row 8, right 3 to column 13, left 1 to column 12, where the
    // arrow is written.
    screen.play("\x1B[10;10H\x1B[2A\x1B[3C\x1B[1D\x18");
    EXPECT_EQ(screen.at(12, 8).byte, '\x18');
    EXPECT_EQ(screen.cursor_x(), 13);
    EXPECT_EQ(screen.cursor_y(), 8);

    screen.play("\x1B[2J");
    EXPECT_EQ(screen.at(5, 3).byte, ' ');
    EXPECT_EQ(screen.cursor_x(), 13) << "ESC[2J leaves the cursor where it is";
}

TEST(ScreenModel, AppliesSgrParametersInOrder) {
    struct sgr_case {
        const char* sequence;
        rendition shown;
    };
    const sgr_case cases[] = {
        {"\x1B[0;1;44;33m", {true, false, 33, 44}},
        {"\x1B[0;5;1;0;31m", {false, false, 31, 49}},  // the 0 resets bold and blink again
        {"\x1B[0;1;0;36m", {false, false, 36, 49}},
        {"\x1B[5;32m", {false, true, 32, 49}},
        {"\x1B[1;47m\x1B[0;30m", {false, false, 30, 49}},
    };
    for (const sgr_case& c : cases) {
        // A new screen for each case, as the style would otherwise carry over from the one before.
        screen_model screen;
        screen.play(std::string(c.sequence) + "x");
        // The + 1 leaves the ESC out of the failure message.
        EXPECT_EQ(screen.current(), c.shown) << c.sequence + 1;
        EXPECT_EQ(screen.at(1, 1).style, c.shown) << c.sequence + 1;
        EXPECT_EQ(screen.at(2, 1).style, rendition{}) << "only written cells take the colour";
    }
}

TEST(ScreenModel, RejectsWhatThePageMustNotSend) {
    // The last entry needs its s suffix: without it the string would end at the NUL and be empty,
    // and substr(1) below would throw.
    const std::string faults[] = {
        "\x1B[s",       "\x1B[k",
        "\x1B[=3h",     "\x1B[5X",
        "\x1B[1J",      "\x1B[7m",
        "\x1B[m",       "\x1B[;5H",
        "\x1B[5H",      "\x1B(B",
        "\x1B",         "\x1B[12;",
        "\x1B[0;26H",   "\x1B[26;1H",
        "\x1B[1;81H",   "\x1B[1;1H\x1B[1A",
        "\x1B[25;1H\n", "\x1B[1;2H\x1B[2D",
        "\x1B[1;80Hab", "a\tb",
        "\a",           "\b",
        "\0"s,
    };
    for (const std::string& bytes : faults) {
        screen_model screen;
        EXPECT_THROW(screen.play(bytes), screen_fault) << bytes.substr(1);
    }
}

}  // namespace
