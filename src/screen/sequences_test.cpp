/*
 * Pins down, byte for byte, the escape sequences that the screen functions write for cursor
 * movement, erasing, display modes and colours. A test hands its drawing calls to bytes_of, which
 * runs them under a capture and returns what they wrote, to be compared with literal strings. The
 * colour functions share one global, background: set_background and set_attr store an ANSI code
 * there and set_color puts it into its own sequence. The order of colour calls within a test
 * therefore matters, and the fixture resets the global around each test.
 */
#include <xferbar/screen/sequences.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include <xferbar/platform/console.hpp>
#include <xferbar/platform/text_output.hpp>

namespace {

// Every case starts from the library's initial background and leaves it there, so the
// cases do not depend on the order they run in.
class Sequences : public ::testing::Test {
  protected:
    // 0 is no ANSI colour code but the state before a background has been set. set_color writes it
    // as it stands, which gives the middle 0 in ESC[0;0;30m; after set_background(0) the same
    // place would hold 40.
    void SetUp() override { xferbar::screen::background = 0; }
    void TearDown() override { xferbar::screen::background = 0; }

    // The capture lives for one call, so the result holds only what this draw wrote. A change draw
    // makes to background does outlast the call, and later calls in the same test see it.
    static std::string bytes_of(const std::function<void()>& draw) {
        xferbar::dos::capture out;
        draw();
        return out.take();
    }
};

// The call is stored and not made while the table is built, because its output must fall inside
// the capture that bytes_of opens later.
struct sequence_case {
    const char* what;
    std::function<void()> call;
    std::string expected;
};

TEST_F(Sequences, CursorEraseAndDisplayModeSequences) {
    const sequence_case cases[] = {
        {"poscur sends the row before the column", [] { xferbar::screen::poscur(5, 4); },
         "\x1B[4;5H"},
        {"poscur at the far corner", [] { xferbar::screen::poscur(80, 25); }, "\x1B[25;80H"},
        {"poscur does not check the screen", [] { xferbar::screen::poscur(-3, 100); },
         "\x1B[100;-3H"},
        {"cursor_up", [] { xferbar::screen::cursor_up(3); }, "\x1B[3A"},
        {"cursor_down", [] { xferbar::screen::cursor_down(2); }, "\x1B[2B"},
        {"cursor_right", [] { xferbar::screen::cursor_right(12); }, "\x1B[12C"},
        {"cursor_left", [] { xferbar::screen::cursor_left(1); }, "\x1B[1D"},
        {"save_cursor", [] { xferbar::screen::save_cursor(); }, "\x1B[s"},
        {"restore_cursor", [] { xferbar::screen::restore_cursor(); }, "\x1B[u"},
        {"clear_screen", [] { xferbar::screen::clear_screen(); }, "\x1B[2J"},
        {"erase_eol ends in a lower-case k", [] { xferbar::screen::erase_eol(); }, "\x1B[k"},
        {"erase_to_end_of_line ends in an upper-case K",
         [] { xferbar::screen::erase_to_end_of_line(); }, "\x1B[K"},
        {"reset_attributes", [] { xferbar::screen::reset_attributes(); }, "\x1B[0m"},
        {"hide_cursor", [] { xferbar::screen::hide_cursor(); }, "\x1B[?25l"},
        {"show_cursor", [] { xferbar::screen::show_cursor(); }, "\x1B[?25h"},
        {"set_display_mode", [] { xferbar::screen::set_display_mode(7); }, "\x1B[=7h"},
        {"reset_display_mode", [] { xferbar::screen::reset_display_mode(13); }, "\x1B[=13l"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bytes_of(c.call), c.expected) << c.what;
    }
}

// attr is an int, so values with the blink bit, such as 0x80, stay positive; it also labels a
// failing case.
struct colour_case {
    int attr;
    std::string expected;
};

// A terminal moves one cell for ESC[0B and no valid sequence has a minus sign: a movement
// by no cells, or fewer, is not sent at all.
TEST_F(Sequences, CursorMovementsByNoCellsOrFewerSendNothing) {
    // The four movements share one capture, so a single comparison with the empty string covers
    // them all. INT_MIN is included because it has no positive counterpart in an int.
    for (const int n : {0, -1, -3, INT_MIN}) {
        EXPECT_EQ(bytes_of([n] {
                      xferbar::screen::cursor_up(n);
                      xferbar::screen::cursor_down(n);
                      xferbar::screen::cursor_right(n);
                      xferbar::screen::cursor_left(n);
                  }),
                  "")
            << "n = " << n;
    }
    // At the other end the count is sent in full, not cut to the width of the screen.
    EXPECT_EQ(bytes_of([] { xferbar::screen::cursor_left(INT_MAX); }), "\x1B[2147483647D");
}

TEST_F(Sequences, SetColorWithTheInitialBackground) {
    // Bit 7 of the attribute gives 5, bit 3 gives 1, then come the background and the colour from
    // the low three bits. 0x8C is 0x80 + 8 + 4, hence 5;1;0;31.
    const colour_case cases[] = {
        // Each PC colour number and its ANSI foreground.
        {0, "\x1B[0;0;30m"},
        {1, "\x1B[0;0;34m"},
        {2, "\x1B[0;0;32m"},
        {3, "\x1B[0;0;36m"},
        {4, "\x1B[0;0;31m"},
        {5, "\x1B[0;0;35m"},
        {6, "\x1B[0;0;33m"},
        {7, "\x1B[0;0;37m"},
        // High intensity, blink, and both.
        {11, "\x1B[0;1;0;36m"},
        {15, "\x1B[0;1;0;37m"},
        {0x80, "\x1B[0;5;0;30m"},
        {0x8C, "\x1B[0;5;1;0;31m"},
        // Background bits are not set_color's business.
        {0x1E, "\x1B[0;1;0;33m"},
        {0x7A, "\x1B[0;1;0;32m"},
        {0xFF, "\x1B[0;5;1;0;37m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bytes_of([&] { xferbar::screen::set_color(c.attr); }), c.expected)
            << "attr " << c.attr;
    }
    // 0x1E and 14 differ only in bits 4 to 6, the background, so both must give the same bytes.
    EXPECT_EQ(bytes_of([] { xferbar::screen::set_color(0x1E); }),
              bytes_of([] { xferbar::screen::set_color(14); }));
}

TEST_F(Sequences, SetBackgroundStoresAndWritesTheAnsiBackground) {
    const std::string expected[] = {"\x1B[40m", "\x1B[44m", "\x1B[42m", "\x1B[46m",
                                    "\x1B[41m", "\x1B[45m", "\x1B[43m", "\x1B[47m"};
    // The global keeps the ANSI code, not the PC number, since set_color inserts it unchanged. The
    // two orders swap red and blue: PC 1 is 44 and PC 4 is 41.
    const int stored[] = {40, 44, 42, 46, 41, 45, 43, 47};
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(bytes_of([&] { xferbar::screen::set_background(n); }), expected[n])
            << "colour " << n;
        EXPECT_EQ(xferbar::screen::background, stored[n]) << "colour " << n;
    }
}

// The low three bits choose the colour: 9 & 7 is 1, giving 44, and -1 & 7 is 7, giving 47.
TEST_F(Sequences, SetBackgroundOutsideTheTableStillNamesAColour) {
    // Only the colour bits count, so the table is never read past its end.
    EXPECT_EQ(bytes_of([] { xferbar::screen::set_background(9); }), "\x1B[44m");
    EXPECT_EQ(xferbar::screen::background, 44);
    EXPECT_EQ(bytes_of([] { xferbar::screen::set_background(-1); }), "\x1B[47m");
    EXPECT_EQ(xferbar::screen::background, 47);
}

// A set_color sequence starts with 0, which resets the terminal's background too, so 44 has to be
// repeated in each one or the blue would be lost at the first colour change.
TEST_F(Sequences, SetColorCarriesTheBackgroundLastSet) {
    EXPECT_EQ(bytes_of([] {
                  xferbar::screen::set_background(1);
                  xferbar::screen::set_color(14);
                  xferbar::screen::set_color(0x84);
              }),
              "\x1B[44m"
              "\x1B[0;1;44;33m"
              "\x1B[0;5;44;31m");
}

// set_attr behaves as set_color followed by set_background. 0x4E after 0x1F thus sends 44, left by
// the earlier call, inside the colour sequence and only then 41 for its own background. Each step
// here relies on the one before it.
TEST_F(Sequences, SetAttrSendsTheOldBackgroundFirstAndTheNewOneAfter) {
    EXPECT_EQ(bytes_of([] { xferbar::screen::set_attr(0x1F); }), "\x1B[0;1;0;37m\x1B[44m");
    EXPECT_EQ(xferbar::screen::background, 44);
    EXPECT_EQ(bytes_of([] { xferbar::screen::set_attr(0x4E); }), "\x1B[0;1;44;33m\x1B[41m");
    EXPECT_EQ(bytes_of([] { xferbar::screen::set_attr(0xF4); }), "\x1B[0;5;41;31m\x1B[47m");
    EXPECT_EQ(bytes_of([] { xferbar::screen::set_attr(0x07); }), "\x1B[0;47;37m\x1B[40m");
    EXPECT_EQ(xferbar::screen::background, 40);
}

// Three kinds of output meet in one capture: screen sequences, text and console positioning. A
// line feed becomes CR LF both in a string and as a single character, and gotoxy(10, 3) sends the
// row first.
TEST_F(Sequences, LibraryOutputKeepsProgramOrderWithTextAndConsole) {
    EXPECT_EQ(bytes_of([] {
                  xferbar::screen::set_color(2);
                  xferbar::dos::write("up\n");
                  xferbar::dos::gotoxy(10, 3);
                  xferbar::screen::cursor_down(1);
                  xferbar::dos::write_char('\n');
                  xferbar::screen::erase_eol();
              }),
              "\x1B[0;0;32mup\r\n\x1B[3;10H\x1B[1B\r\n\x1B[k");
}

}  // namespace
