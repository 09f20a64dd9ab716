// The chart modes of the built program, their whole output compared byte for byte with
// the page as it is drawn: clear, title, frame, scale, axis, bar, arrow and totals for
// each chart, then ESC[2B and the period line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/fixture_logs.hpp"
#include "support/run_program.hpp"
#include "support/screen_model.hpp"

namespace {

using test_support::july_log;
using test_support::run_on_log;
using test_support::run_result;
using test_support::run_xferbar;

// ESC[y;xH, row first.
std::string at(int x, int y) {
    return "\x1B[" + std::to_string(y) + ";" + std::to_string(x) + "H";
}

// ch in every column from x1 to x2.
std::string across(char ch, int x1, int x2) {
    return std::string(static_cast<std::size_t>(x2 - x1 + 1), ch);
}

// The colours of the page as set_color writes them while the background place holds 0.
const std::string colour_15 = "\x1B[0;1;0;37m";
const std::string colour_11 = "\x1B[0;1;0;36m";
const std::string colour_7 = "\x1B[0;0;37m";
const std::string colour_4 = "\x1B[0;0;31m";
const std::string colour_2 = "\x1B[0;0;32m";

// What the three totals of a chart show: their digits, unless a case says otherwise for
// one too wide for its place.
struct shown_totals {
    std::string tot, dwn, up;
};

std::string shown(const std::string& text, std::int64_t count) {
    return text.empty() ? std::to_string(count) : text;
}

// One chart around the bar on row `bar`, split after column `split`.
std::string chart(int bar, std::int64_t tot, std::int64_t dwn, std::int64_t up, int split,
                  const shown_totals& texts) {
    const int top = bar - 3;
    const int bottom = bar + 3;
    std::string out = colour_11 + at(1, top) + "\xC9" + at(2, top) + across('\xCD', 2, 78) + "\xBB";
    for (int y = top + 1; y < bottom; ++y) {
        out += at(1, y) + "\xBA";
    }
    for (int y = top + 1; y < bottom; ++y) {
        out += at(79, y) + "\xBA";
    }
    out += at(1, bottom) + "\xC8" + at(2, bottom) + across('\xCD', 2, 78) + "\xBC";

    out += colour_15 + at(4, bar - 2) + "0%" + at(39, bar - 2) + "50%" + at(75, bar - 2) + "100%";
    out += at(4, bar - 1) + "\xC0" + at(5, bar - 1) + across('\xC4', 5, 75) + at(40, bar - 1) +
           "\xC1" + at(76, bar - 1) + "\xD9";

    if (tot > 0) {
        out += colour_2;
    }
    out += at(4, bar) + across('\xDB', 4, 76) + at(4, bar) + across('\xDB', 4, 76);
    if (dwn > 0) {
        out += colour_4 + at(4, bar) + across('\xDB', 4, split) + at(4, bar) +
               across('\xDB', 4, split);
    }
    out += colour_7 + at(split, bar + 1) + "\x18";

    out += at(4, bar + 2) + "Total Transfers = " + shown(texts.tot, tot);
    out += colour_4 + at(30, bar + 2) + "Total Downloads = " + shown(texts.dwn, dwn);
    out += colour_2 + at(57, bar + 2) + "Total Uploads = " + shown(texts.up, up);
    return out;
}

struct page_counts {
    std::int64_t total, downloaded, uploaded;
    int split;
    std::int64_t user_total, user_downloaded, user_uploaded;
    int user_split;
    shown_totals texts{};
    shown_totals user_texts{};
};

std::string page(const page_counts& c, const std::string& start, const std::string& end) {
    return "\x1B[2J\x1B[1;1H" + colour_15 + at(31, 1) + "Total File Activity" +
           chart(5, c.total, c.downloaded, c.uploaded, c.split, c.texts) + colour_15 + at(31, 11) +
           "Your File Activity" +
           chart(15, c.user_total, c.user_downloaded, c.user_uploaded, c.user_split, c.user_texts) +
           "\x1B[2B" + "\r\nFor period beginning " + start + ", and ending " + end + "\r\n";
}

TEST(ChartRun, PageOfATypicalLogInEveryChartMode) {
    // 7 of 10 splits at 4 + 72 * 0.7 = 54.4, 1 of 2 at the middle, 40.
    const std::string expected = page({10, 7, 3, 54, 2, 1, 1, 40}, "07/01/93", "07/31/93");
    for (const char* mode : {"c", "C", "m", "M", "color", "mono"}) {
        const run_result run = run_on_log(july_log, mode, "John_Smith");
        EXPECT_EQ(run.out, expected) << mode;
        EXPECT_EQ(run.err, "") << mode;
        EXPECT_EQ(run.status, 0) << mode;
    }
}

TEST(ChartRun, EmptyLogDrawsBothBarsWithoutColour) {
    const run_result run = run_on_log("", "c", "John_Smith");
    EXPECT_EQ(run.out, page({0, 0, 0, 4, 0, 0, 0, 4}, "", ""));
    EXPECT_EQ(run.status, 0);
}

TEST(ChartRun, UserWithoutTransfersAndALogOfUploads) {
    const std::string log = "930801 Ann U/L A.ZIP\r\n930802 Bob U/L B.ZIP\r\n";
    const run_result run = run_on_log(log, "m", "John_Smith");
    EXPECT_EQ(run.out, page({2, 0, 2, 4, 0, 0, 0, 4}, "08/01/93", "08/02/93"));
}

TEST(ChartRun, SampleBbsPage) {
    // 27 of 40 splits at 52.6, 9 of 12 at exactly 58.
    const run_result run = run_xferbar({"c", "John_Smith", "examples/bbs"}, XFERBAR_SOURCE_DIR);
    EXPECT_EQ(run.out, page({40, 27, 13, 52, 12, 9, 3, 58}, "12/01/93", "12/31/93"));
    EXPECT_EQ(run.status, 0);
}

// A BBS may hand the door its socket in non-blocking mode: a moment when the caller's side
// is full is waited out, and the caller gets the whole page after what was already there.
TEST(ChartRun, NonBlockingOutputThatIsFullForAMomentGetsTheWholePage) {
    const run_result run = run_xferbar({"c", "John_Smith", "examples/bbs"}, XFERBAR_SOURCE_DIR,
                                       test_support::output_to::slow_nonblocking_reader);
    EXPECT_EQ(run.out, std::string(test_support::slow_reader_filler, 'F') +
                           page({40, 27, 13, 52, 12, 9, 3, 58}, "12/01/93", "12/31/93"));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// Totals too wide for their places shrink to thousands; the others keep their digits.
TEST(ChartRun, TotalsTooWideForTheirPlaces) {
    std::string log = "931201 U/L\n";
    for (int i = 1; i < 1'000'000; ++i) {
        log += "U/L\n";
    }
    log.append(9'000'002, '\n');
    log += "931231\n";
    // 9,000,003 downloads of 10,000,003 split at 4 + 72 * 0.9 = 68.8.
    page_counts counts{10'000'003, 9'000'003, 1'000'000, 68, 1'000'000, 0, 1'000'000, 4};
    counts.texts = {"10000k", "", "1000k"};
    counts.user_texts = {"", "", "1000k"};
    const run_result run = run_on_log(log, "c", "U/L");
    EXPECT_EQ(run.out, page(counts, "12/01/93", "12/31/93"));
    EXPECT_EQ(run.status, 0);
}

// The whole output, clear included, plays on an 80x25 terminal without a stray byte.
TEST(ChartRun, OutputFitsTheScreen) {
    for (const std::string& log : {july_log, std::string()}) {
        const run_result run = run_on_log(log, "c", "John_Smith");
        test_support::screen_model screen;
        EXPECT_NO_THROW(screen.play(run.out));
        EXPECT_EQ(screen.cursor_y(), 21);
    }
}

}  // namespace
