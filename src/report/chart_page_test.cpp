/*
 * Draws whole chart pages into a capture, plays the bytes on a model of the screen and compares
 * the outcome with what should stand there. The wanted screen is painted separately from fixed
 * columns and rows, so a slip in the page's own arithmetic shows up as differing cells. Two tests
 * compare full screens, for the layout and for shortened totals. The others look at landmarks, a
 * period without dates, and the arrow's place under many splits.
 */
#include "report/chart_page.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <xferbar/platform/text_output.hpp>
#include <xferbar/screen/sequences.hpp>
#include "report/scale.hpp"
#include "support/screen_model.hpp"

namespace {

using test_support::cell;
using test_support::rendition;
using test_support::screen_model;

// What a terminal shows after each colour of the page. With the background place at 0
// the second reset in the sequence drops the high intensity of colours 11 and 15.
constexpr rendition white{false, false, 37, 49};
constexpr rendition light_cyan{false, false, 36, 49};
constexpr rendition light_grey{false, false, 37, 49};
constexpr rendition green{false, false, 32, 49};
constexpr rendition red{false, false, 31, 49};

// At most size() - 1 characters are copied into a zeroed array, so a longer text is cut and a zero
// still ends it.
report::period_date date(std::string_view text) {
    report::period_date d{};
    text.copy(d.data(), d.size() - 1);
    return d;
}

// Uploads come before downloads here, the other way round from the struct of totals below. The
// sums must fit 64 bits, so a count at the limit needs 0 beside it.
report::activity counts(std::int64_t up, std::int64_t dwn, std::int64_t user_up,
                        std::int64_t user_dwn) {
    report::activity a;
    a.uploaded = up;
    a.downloaded = dwn;
    a.total = up + dwn;
    a.user_uploaded = user_up;
    a.user_downloaded = user_dwn;
    a.user_total = user_up + user_dwn;
    a.start_date = date("07/01/93");
    a.end_date = date("07/31/93");
    return a;
}

screen_model played_page(const report::activity& found) {
    // The capture has to exist before the page is drawn, since the drawing functions take no
    // output argument.
    xferbar::dos::capture out;
    report::draw_chart_page(found);
    screen_model screen;
    screen.play(out.take());
    return screen;
}

// The three totals of a chart and the texts they show under it.
struct totals {
    // Filled by position in the order transfers, downloads, uploads. The texts are given apart
    // from the numbers because a wide count is not shown digit for digit.
    std::int64_t tot, dwn, up;
    std::string tot_text, dwn_text, up_text;
};

// Totals whose digits fit their places, shown as they stand.
totals exact(std::int64_t tot, std::int64_t dwn, std::int64_t up) {
    return {tot, dwn, up, std::to_string(tot), std::to_string(dwn), std::to_string(up)};
}

// The screen a page should leave, painted from the layout table cell by cell.
class expected_screen {
  public:
    // Columns and rows count from 1, as on the console, and nothing checks them against the edges.
    // Later painting replaces earlier cells, which the chart below relies on.
    void paint(int x, int y, std::string_view text, rendition style) {
        for (char byte : text) {
            cells_[y - 1][x - 1] = {byte, style};
            ++x;
        }
    }
    // Both ends belong to the run: 5 to 75 is 71 cells.
    void paint_run(int x1, int x2, int y, char byte, rendition style) {
        paint(x1, y, std::string(static_cast<std::size_t>(x2 - x1 + 1), byte), style);
    }

    // One chart whose frame starts on row `top`: 2 for the whole log, 12 for the user.
    void chart(int top, const totals& t, int arrow) {
        // The frame stands three cells outside a bar that runs from column 4 to 76, hence columns
        // 1 and 79; the bar is on the row top + 3.
        paint(1, top, "\xC9", light_cyan);
        paint_run(2, 78, top, '\xCD', light_cyan);
        paint(79, top, "\xBB", light_cyan);
        for (int y = top + 1; y <= top + 5; ++y) {
            paint(1, y, "\xBA", light_cyan);
            paint(79, y, "\xBA", light_cyan);
        }
        paint(1, top + 6, "\xC8", light_cyan);
        paint_run(2, 78, top + 6, '\xCD', light_cyan);
        paint(79, top + 6, "\xBC", light_cyan);

        paint(4, top + 1, "0%", white);
        paint(39, top + 1, "50%", white);
        paint(75, top + 1, "100%", white);
        paint(4, top + 2, "\xC0", white);
        paint_run(5, 75, top + 2, '\xC4', white);
        // Painted after the run because it replaces one of its cells: the middle is 4 + (76 - 4) /
        // 2 = 40.
        paint(40, top + 2, "\xC1", white);
        paint(76, top + 2, "\xD9", white);

        paint_run(4, 76, top + 3, '\xDB', t.tot > 0 ? green : white);
        // Without downloads the arrow still stands at column 4, so an unconditional run would
        // wrongly ask for one red cell there.
        if (t.dwn > 0) {
            paint_run(4, arrow, top + 3, '\xDB', red);
        }
        paint(arrow, top + 4, "\x18", light_grey);

        paint(4, top + 5, "Total Transfers = " + t.tot_text, light_grey);
        paint(30, top + 5, "Total Downloads = " + t.dwn_text, red);
        paint(57, top + 5, "Total Uploads = " + t.up_text, green);
    }

    const cell& at(int x, int y) const { return cells_[y - 1][x - 1]; }

  private:
    // Cells left unpainted keep their default value, so stray output outside the painted parts
    // counts as a difference too.
    std::array<std::array<cell, screen_model::columns>, screen_model::rows> cells_{};
};

// The byte passes through unsigned char so that a full block reads as 219, not as a negative
// number where char is signed.
std::string describe(const cell& c) {
    return "byte " + std::to_string(static_cast<unsigned char>(c.byte)) + " fg " +
           std::to_string(c.style.foreground) + " bg " + std::to_string(c.style.background) +
           (c.style.bold ? " bold" : "") + (c.style.blink ? " blink" : "");
}

// Reports every cell that differs, so a fault shows where it lies on the screen.
void expect_screen(const screen_model& screen, const expected_screen& want, const char* name) {
    int differences = 0;
    for (int y = 1; y <= screen_model::rows; ++y) {
        for (int x = 1; x <= screen_model::columns; ++x) {
            const cell& got = screen.at(x, y);
            const cell& expected = want.at(x, y);
            if (got.byte != expected.byte || got.style != expected.style) {
                ADD_FAILURE() << name << ": column " << x << ", row " << y << " shows "
                              << describe(got) << ", expected " << describe(expected);
                // Ten reports are enough to place a fault; one shifted row alone could add up to
                // 80.
                if (++differences == 10) {
                    return;
                }
            }
        }
    }
}

struct layout_case {
    const char* name;
    report::activity found;
    int arrow;       // whole-log chart
    int user_arrow;  // user chart
    // What both charts show for their transfers, where the digits do not fit.
    const char* transfers_text = nullptr;
};

// A fatal failure in SetUp keeps the test body from running, so a changed background gives one
// failure in place of many differing cells.
class ChartPage : public ::testing::Test {
  protected:
    // The colours above hold only while no background has been set.
    void SetUp() override { ASSERT_EQ(xferbar::screen::background, 0); }
};

TEST_F(ChartPage, LayoutOfBothChartsAndThePeriodLine) {
    // The expected arrows follow 4 + 72 * downloads / transfers, rounded down: 27 of 40 gives
    // 48.6, so column 52. In the last row a float would round 16,777,219 up to the total of
    // 16,777,220 and put the arrow at 76 instead of 75.
    const layout_case cases[] = {
        {"typical", counts(3, 7, 1, 1), 54, 40},
        {"sample BBS", counts(13, 27, 3, 9), 52, 58},
        {"empty log", counts(0, 0, 0, 0), 4, 4},
        {"user without transfers", counts(2, 1, 0, 0), 28, 4},
        {"no downloads", counts(5, 0, 5, 0), 4, 4},
        {"downloads only", counts(0, 5, 0, 5), 76, 76},
        {"1 download in 100", counts(99, 1, 1, 6), 4, 65},
        {"1 of 7 and 2 of 3", counts(6, 1, 1, 2), 14, 52},
        {"past a float's whole numbers", counts(1, 16'777'219, 1, 16'777'217), 75, 75, "16777k"},
    };
    for (const layout_case& c : cases) {
        const screen_model screen = played_page(c.found);
        const report::activity& a = c.found;
        totals whole = exact(a.total, a.downloaded, a.uploaded);
        totals user = exact(a.user_total, a.user_downloaded, a.user_uploaded);
        // The transfers have seven columns, 22 to 28, so the eight digits of 16777220 shrink to
        // 16777k, while the downloads have eight columns and keep theirs.
        if (c.transfers_text != nullptr) {
            whole.tot_text = c.transfers_text;
            user.tot_text = c.transfers_text;
        }
        expected_screen want;
        want.paint(31, 1, "Total File Activity", white);
        want.chart(2, whole, c.arrow);
        want.paint(31, 11, "Your File Activity", white);
        want.chart(12, user, c.user_arrow);
        // The second frame ends on row 18 and row 19 stays blank. The chart's last colour is the
        // green of its uploads total, and the period line is expected in it.
        want.paint(1, 20, "For period beginning 07/01/93, and ending 07/31/93", green);
        expect_screen(screen, want, c.name);
        // The page must finish its last line, so that later output starts at the left of a fresh
        // row.
        EXPECT_EQ(screen.cursor_x(), 1) << c.name;
        EXPECT_EQ(screen.cursor_y(), 21) << c.name;
    }
}

TEST_F(ChartPage, LandmarksOfTheLayout) {
    const screen_model screen = played_page(counts(3, 7, 1, 1));
    for (const int top : {2, 12}) {
        // The text of a row is indexed from 0, so position 38 is column 39.
        EXPECT_EQ(screen.row_text(top + 1).substr(38, 3), "50%") << "row " << top + 1;
        EXPECT_EQ(screen.at(40, top + 2).byte, '\xC1') << "row " << top + 2;
        EXPECT_EQ(screen.at(39, top + 2).byte, '\xC4') << "row " << top + 2;
    }
    EXPECT_EQ(screen.row_text(19), std::string(80, ' '));
    EXPECT_EQ(screen.row_text(20).substr(0, 21), "For period beginning ");
    EXPECT_EQ(screen.at(1, 20).style, green);
}

// A total too wide for its place is shown in thousands, millions and so on, so that it
// never reaches the next label or the frame.
TEST_F(ChartPage, TotalsTooWideForTheirPlaces) {
    struct wide_case {
        const char* name;
        totals whole;
        totals user;
    };
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // After their labels the transfers have 7 columns, the downloads 8 and the uploads 6. The
    // pairs lie on both sides of these limits: 999999 uploads fit, 1000000 become 1000k. The
    // largest count shows as 9223372T in eight columns but needs 9223P in seven or six.
    const wide_case cases[] = {
        {"1,000,000 uploads",
         {1'000'000, 0, 1'000'000, "1000000", "0", "1000k"},
         {999'999, 0, 999'999, "999999", "0", "999999"}},
        {"10,000,003 transfers",
         {10'000'003, 3, 10'000'000, "10000k", "3", "10000k"},
         {9'999'999, 9'999'999, 0, "9999999", "9999999", "0"}},
        {"123,456,791 downloads",
         {123'456'791, 123'456'791, 0, "123456k", "123456k", "0"},
         {100'000'000, 99'999'999, 1, "100000k", "99999999", "1"}},
        {"the largest count",
         {most, 0, most, "9223P", "0", "9223P"},
         {most, most, 0, "9223P", "9223372T", "0"}},
    };
    for (const wide_case& c : cases) {
        report::activity found = counts(c.whole.up, c.whole.dwn, c.user.up, c.user.dwn);
        found.total = c.whole.tot;
        found.user_total = c.user.tot;
        const screen_model screen = played_page(found);
        expected_screen want;
        want.paint(31, 1, "Total File Activity", white);
        // The arrow comes from the same function the page uses, so this test judges the texts and
        // not the split, which the layout test holds to fixed columns.
        want.chart(2, c.whole, report::split_column(c.whole.dwn, c.whole.tot, 4, 76));
        want.paint(31, 11, "Your File Activity", white);
        want.chart(12, c.user, report::split_column(c.user.dwn, c.user.tot, 4, 76));
        want.paint(1, 20, "For period beginning 07/01/93, and ending 07/31/93", green);
        expect_screen(screen, want, c.name);
        // These are the rows of the totals, where an uploads count running past column 78 would
        // hit the frame. The full comparison stops after ten differences, so the frame is checked
        // on its own as well.
        for (const int row : {7, 17}) {
            EXPECT_EQ(screen.at(79, row).byte, '\xBA') << c.name << ", row " << row;
            EXPECT_EQ(screen.at(79, row).style, light_cyan) << c.name << ", row " << row;
            EXPECT_EQ(screen.at(80, row).byte, ' ') << c.name << ", row " << row;
        }
    }
}

// An empty period still prints its line; the dates are simply absent.
TEST_F(ChartPage, EmptyPeriodLine) {
    report::activity found = counts(0, 0, 0, 0);
    found.start_date = {};
    found.end_date = {};
    const screen_model screen = played_page(found);
    // The fixed words take 34 columns when both dates are empty, so column 35 must be blank.
    EXPECT_EQ(screen.row_text(20).substr(0, 34), "For period beginning , and ending ");
    EXPECT_EQ(screen.at(35, 20).byte, ' ');
}

// Wherever the split falls, the arrow stands under the last red column, or under
// column 4 when nothing is red.
TEST_F(ChartPage, ArrowStandsUnderTheLastRedColumn) {
    // Covers each split of up to 40 transfers, with the user's chart left empty.
    for (std::int64_t tot = 0; tot <= 40; ++tot) {
        for (std::int64_t dwn = 0; dwn <= tot; ++dwn) {
            const screen_model screen = played_page(counts(tot - dwn, dwn, 0, 0));
            // Starting at 4 gives the arrow's expected column when the scan finds no red. The edge
            // is read from the drawn bar and not calculated, so bar and arrow are checked against
            // each other.
            int last_red = 4;
            for (int x = 4; x <= 76; ++x) {
                if (screen.at(x, 5).style == red) {
                    last_red = x;
                }
            }
            // Counting is needed because the check inside the loop would pass unnoticed if no
            // arrow were drawn.
            int arrows = 0;
            for (int x = 1; x <= screen_model::columns; ++x) {
                if (screen.at(x, 6).byte == '\x18') {
                    ++arrows;
                    EXPECT_EQ(x, last_red) << dwn << " of " << tot;
                }
            }
            EXPECT_EQ(arrows, 1) << dwn << " of " << tot;
            // A single download must already turn the first column red, since the red part
            // includes the column of the split.
            EXPECT_EQ(screen.at(4, 5).style, dwn > 0   ? red
                                             : tot > 0 ? green
                                                       : white)
                << dwn << " of " << tot;
        }
    }
}

}  // namespace
