// The built program with --days, --since, --top and --format=json, on a log dated around
// the real today: each period counted by hand, the top page as text, as a screen in both
// encodings and from a drop file, and the JSON byte for byte.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "support/iconv.hpp"
#include "support/report_bytes.hpp"
#include "support/run_program.hpp"
#include "support/screen_model.hpp"

namespace {

using test_support::clear_screen;
using test_support::run_result;
using test_support::run_xferbar;
using test_support::temp_dir;

// The local date `days` days from today: YYMMDD as the log writes it, MM/DD/YY as the
// reports show it and YYYY-MM-DD as the JSON does.
struct log_date {
    std::string places;
    std::string shown;
    std::string iso;
};

log_date days_from_today(int days) {
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    localtime_r(&now, &day);
    // The day may fall outside the month, and mktime carries it over: on 3 March, six days back
    // gives day -3, which becomes 25 February in a year of 365 days.
    day.tm_mday += days;
    day.tm_hour = 12;  // away from a change of summer time
    // Leaves it to mktime to find out whether summer time holds on the new date, which may differ
    // from today's.
    day.tm_isdst = -1;
    std::mktime(&day);
    char places[16];
    char shown[16];
    char iso[16];
    std::strftime(places, sizeof places, "%y%m%d", &day);
    std::strftime(shown, sizeof shown, "%m/%d/%y", &day);
    std::strftime(iso, sizeof iso, "%Y-%m-%d", &day);
    return {places, shown, iso};
}

// These dates are made once, when the program starts, and stand before the log because its text is
// built from them.
const log_date today = days_from_today(0);
const log_date yesterday = days_from_today(-1);
// The first day of a period of seven days that ends today; seven_ago falls just outside it.
const log_date six_ago = days_from_today(-6);
const log_date seven_ago = days_from_today(-7);
const log_date tomorrow = days_from_today(1);

// Eleven transfers; in the last seven days six, Bob's two of them. J\x94rg's name holds a
// code page 437 byte, Q"uo\te's a quote, a backslash and a control byte.
const std::string log_around_today =
    days_from_today(-40).places + " 10:00 Bob D/L OLD.ZIP\r\n" +
    "931201 10:00 Bob U/L BWAVE.ZIP\r\n" + six_ago.places + " 09:00 Mary Jones U/L A.ZIP\r\n" +
    six_ago.places + " Bob D/L B.ZIP\r\n" + today.places + " 11:11 J\x94rg D/L C.ZIP\r\n" +
    today.places + " 12:00 Bob U/L D.ZIP\r\n" + yesterday.places +
    " 13:00 Mary Jones D/L E.ZIP\r\n" + seven_ago.places + " 08:00 Mary Jones D/L F.ZIP\r\n" +
    "a line without a date\r\n" + tomorrow.places + " 10:00 Bob D/L FUTURE.ZIP\r\n" + today.places +
    " 14:00 Q\"uo\\te\x01 D/L G.ZIP\r\n";

// A directory with the shared log in it, fresh for each test that makes one, so a drop file added
// by one test is not seen by another.
class bbs {
  public:
    bbs() { dir_.write_file("files.log", log_around_today); }

    // Takes a copy of the arguments, since the directory "." has to follow the options, mode and
    // user, and the caller's table must stay as it was.
    run_result run(std::vector<std::string> args) const {
        args.push_back(".");
        return run_xferbar(args, dir_.path());
    }

    const temp_dir& dir() const { return dir_; }

  private:
    temp_dir dir_;
};

TEST(PeriodRun, CountsTheDaysOfThePeriodOnly) {
    const bbs board;
    struct example {
        std::vector<std::string> args;
        std::string expected;
    };
    // The counts are the total, its downloads and uploads, then the same three for the caller. For
    // --days=7 the entries from six_ago to today are A to E and G: four downloads and two uploads,
    // of which Bob has B.ZIP and D.ZIP. With --since the period has no upper end, so FUTURE.ZIP
    // joins them and makes seven. From 1993 on there are ten, as the line without a date belongs
    // to no period.
    const example examples[] = {
        {{"--days=7", "n", "Bob"},
         test_support::text_report(6, 4, 2, 2, 1, 1, six_ago.shown, today.shown)},
        {{"--days", "1", "n", "Bob"},
         test_support::text_report(3, 2, 1, 1, 0, 1, today.shown, today.shown)},
        {{"--since=" + six_ago.iso, "n", "Bob"},
         test_support::text_report(7, 5, 2, 3, 2, 1, six_ago.shown, tomorrow.shown)},
        {{"--since=1993-12-01", "n", "Mary_Jones"},
         test_support::text_report(10, 7, 3, 3, 2, 1, "12/01/93", tomorrow.shown)},
        {{"--since=2068-12-31", "n", "Bob"}, test_support::text_report(0, 0, 0, 0, 0, 0, "", "")},
    };
    for (const example& e : examples) {
        const run_result run = board.run(e.args);
        EXPECT_EQ(run.status, 0) << e.args[0];
        EXPECT_EQ(run.out, e.expected) << e.args[0];
        EXPECT_EQ(run.err, "");
    }
}

TEST(PeriodRun, RefusesABadValueWithOneLine) {
    const bbs board;
    // Zero lies just below the accepted range. The whole output is compared, so the refusal must
    // come without a report or a cleared screen.
    const run_result run = board.run({"--days=0", "n", "Bob"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "The option --days takes a number of days from 1 to 36500, not \"0\"." +
                           test_support::usage_text);
}

// Fills a name up to the 39 columns of the text list, so "Bob" gets 36 spaces. The name may have
// at most 39 bytes, because the subtraction is unsigned. Bytes equal columns here, as the text is
// in code page 437.
std::string padded(const std::string& name) {
    return name + std::string(39 - name.size(), ' ');
}

TEST(TopRun, ListsTheCallersInRankOrderWithTheCallersPlace) {
    const bbs board;
    // Over the whole log Bob downloads OLD, B and FUTURE, and Mary Jones E and F; the last two
    // callers have one download each. The control byte in the fourth name is shown as a question
    // mark. The undated line is credited to nobody, so four callers are ranked.
    const std::string expected =
        clear_screen + "Most Downloads\r\n" + " 1. " + padded("Bob") + " 3\r\n" + " 2. " +
        padded("Mary Jones") + " 2\r\n" + " 3. " + padded("J\x94rg") + " 1\r\n" + " 4. " +
        padded("Q\"uo\\te?") + " 1\r\n" +
        "\r\n"
        "Most Uploads\r\n" +
        " 1. " + padded("Bob") + " 2\r\n" + " 2. " + padded("Mary Jones") + " 1\r\n" +
        "\r\n"
        "Your place: 1 of 4 in downloads, 1 of 2 in uploads\r\n"
        "\r\nFor period beginning 12/01/93, and ending " +
        tomorrow.shown + "\r\n";
    const run_result run = board.run({"--top", "n", "Bob"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected);

    // In the week Bob and Mary Jones tie with one upload each. Bob takes the single place although
    // her entry stands earlier in the log, so ties go by name. A caller with no entries still gets
    // a line, with "none" for both places.
    const run_result week = board.run({"--top=1", "--days=7", "N", "Nobody"});
    EXPECT_EQ(week.out, clear_screen + "Most Downloads\r\n" + " 1. " + padded("Bob") + " 1\r\n" +
                            "\r\nMost Uploads\r\n" + " 1. " + padded("Bob") + " 1\r\n" +
                            "\r\nYour place: none in downloads, none in uploads\r\n"
                            "\r\nFor period beginning " +
                            six_ago.shown + ", and ending " + today.shown + "\r\n");
}

// The screen plays on an 80x25 terminal: both frames, each caller with the bar of their
// count in the list's colour, the places and the period.
TEST(TopRun, DrawsOneScreenInTheDoorsStyle) {
    const bbs board;
    const run_result run = board.run({"--top=3", "c", "Mary_Jones"});
    ASSERT_EQ(run.status, 0);
    test_support::screen_model screen;
    ASSERT_NO_THROW(screen.play(run.out));
    // Screen columns count from 1 and string positions from 0.
    const auto text_at = [&screen](int x, int y, std::size_t size) {
        return screen.row_text(y).substr(static_cast<std::size_t>(x - 1), size);
    };
    EXPECT_EQ(text_at(35, 1, 11), "Top Callers");
    // Opposite corners of the two frames: the left one spans columns 1 to 39, the right one 41 to
    // 79, both from row 2 to row 22.
    EXPECT_EQ(text_at(1, 2, 1), "\xC9");
    EXPECT_EQ(text_at(39, 22, 1), "\xBC");
    EXPECT_EQ(text_at(41, 2, 1), "\xC9");
    EXPECT_EQ(text_at(79, 22, 1), "\xBC");
    EXPECT_EQ(text_at(13, 3, 14), "Most Downloads");
    EXPECT_EQ(text_at(54, 3, 12), "Most Uploads");
    // Rank, name, a space, ten columns of bar, a space, the count in five.
    EXPECT_EQ(text_at(2, 4, 37), " 1 Bob               " + std::string(10, '\xDB') + " 3    ");
    // Bars are scaled to the largest count of their own list and rounded down: 2 of 3 gives 6
    // columns of ten, and 1 of 3 gives 3. Among the uploads the largest is 2, so 1 gives 5.
    EXPECT_EQ(text_at(2, 5, 37), " 2 Mary Jones        " + std::string(6, '\xDB') + "     2    ");
    EXPECT_EQ(text_at(2, 6, 37),
              " 3 J\x94rg              " + std::string(3, '\xDB') + "        1    ");
    // The fourth downloader is left out by --top=3, though the places below still count all four.
    EXPECT_EQ(text_at(2, 7, 37), std::string(37, ' '));
    EXPECT_EQ(text_at(42, 4, 37), " 1 Bob               " + std::string(10, '\xDB') + " 2    ");
    EXPECT_EQ(text_at(42, 5, 37), " 2 Mary Jones        " + std::string(5, '\xDB') + "      1    ");
    // Column 23 is the first cell of the left list's bar: 21 columns of rank and name start at
    // column 2. The right list lies 40 columns further on.
    EXPECT_EQ(screen.at(23, 4).style.foreground, 31);
    EXPECT_EQ(screen.at(63, 4).style.foreground, 32);
    EXPECT_EQ(screen.row_text(23).substr(1, 50),
              "Your place: 2 of 4 in downloads, 2 of 2 in uploads");
    EXPECT_EQ(screen.row_text(24).substr(0, 50),
              "For period beginning 12/01/93, and ending " + tomorrow.shown);

    // In UTF-8 the same page, each byte as its character.
    const run_result utf8 = board.run({"--encoding=utf-8", "--top=3", "c", "Mary_Jones"});
    EXPECT_EQ(utf8.status, 0);
    // Without a converted text to compare with, the exit status alone is checked.
    if (const std::optional<std::string> converted = test_support::iconv_cp437_to_utf8(run.out)) {
        EXPECT_EQ(utf8.out, *converted);
    }
}

// A list longer than a column fills more of them, in rank order down each.
TEST(TopRun, SharesTheFrameOutInColumnsForALongList) {
    std::string log;
    for (int caller = 1; caller <= 20; ++caller) {
        // The added zero keeps the names equally long. Caller n gets n downloads, so no two tie
        // and C20 comes first.
        const std::string name = (caller < 10 ? "C0" : "C") + std::to_string(caller);
        for (int i = 0; i < caller; ++i) {
            log += today.places + " " + name + " D/L F.ZIP\r\n";
        }
    }
    const temp_dir dir;
    dir.write_file("files.log", log);
    const run_result run = run_xferbar({"--top=20", "c", "C07", "."}, dir.path());
    test_support::screen_model screen;
    ASSERT_NO_THROW(screen.play(run.out));
    const auto text_at = [&screen](int x, int y, std::size_t size) {
        return screen.row_text(y).substr(static_cast<std::size_t>(x - 1), size);
    };
    // A frame has 18 rows, 4 to 21. Ranks 1 to 18 (C20 to C03) fill the first column, and C02 and
    // C01 start the second. Entries are 18 columns wide here, without rank or bar.
    EXPECT_EQ(text_at(2, 4, 36), "C20          20   C02          2    ");
    EXPECT_EQ(text_at(2, 5, 36), "C19          19   C01          1    ");
    EXPECT_EQ(text_at(2, 21, 36), "C03          3                      ");
    EXPECT_EQ(text_at(2, 22, 1), "\xCD");
    // The log holds no uploads, so the right frame says so instead of staying blank.
    EXPECT_EQ(text_at(43, 4, 4), "none");
    // C07 has 13 callers above it, C08 to C20, hence place 14. The text is cut after 42 bytes.
    EXPECT_EQ(screen.row_text(23).substr(1, 42), "Your place: 14 of 20 in downloads, none in");
}

TEST(TopRun, TakesTheCallerFromTheDropFile) {
    const bbs board;
    // The sixth line is the real name and the seventh the alias. The log knows the caller as Bob,
    // so the results below show that the alias is used.
    board.dir().write_file(
        "door32.sys", "2\r\n5\r\n38400\r\nA BBS\r\n1\r\nRobert\r\nBob\r\n10\r\n60\r\n1\r\n1\r\n");
    const run_result dropped = board.run({"--top", "--dropfile=door32.sys"});
    EXPECT_EQ(dropped.status, 0);
    // With neither mode nor user given, the page must equal the one asked for with mode c and Bob.
    EXPECT_EQ(dropped.out, board.run({"--top", "c", "Bob"}).out);
    // A mode given beside the drop file does not replace the name in it. Bob's five are three
    // downloads and two uploads.
    const run_result json = board.run({"--format=json", "--dropfile=door32.sys", "n"});
    EXPECT_NE(json.out.find("\"caller\": {\"name\": \"Bob\", \"transfers\": 5,"), std::string::npos)
        << json.out;
}

TEST(JsonRun, WritesTheCountsAsOneObjectInUtf8) {
    const bbs board;
    const std::string expected =
        "{\"total\": {\"transfers\": 6, \"downloads\": 4, \"uploads\": 2}, "
        "\"caller\": {\"name\": \"Bob\", \"transfers\": 2, \"downloads\": 1, \"uploads\": 1}, "
        "\"period\": {\"first\": \"" +
        six_ago.iso + "\", \"last\": \"" + today.iso +
        "\"}, "
        "\"top\": {\"downloads\": [{\"name\": \"Bob\", \"count\": 1}, "
        "{\"name\": \"J\xC3\xB6rg\", \"count\": 1}, {\"name\": \"Mary Jones\", \"count\": 1}, "
        "{\"name\": \"Q\\\"uo\\\\te\\u0001\", \"count\": 1}], "
        "\"uploads\": [{\"name\": \"Bob\", \"count\": 1}, "
        "{\"name\": \"Mary Jones\", \"count\": 1}]}}\n";
    // The encoding option must not change the JSON: the name's byte 0x94 comes out as the UTF-8
    // pair C3 B6 in both runs.
    for (const char* encoding : {"--encoding=cp437", "--encoding=utf-8"}) {
        const run_result run =
            board.run({encoding, "--days=7", "--top=4", "--format=json", "n", "Bob"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, expected) << encoding;
    }

    // Without --top the object has no "top" member. With no period set the undated line counts
    // too, as a download: 11 transfers and 8 downloads, against 10 and 7 with --since=1993-12-01.
    const run_result whole = board.run({"--format=json", "n", "J\x94rg"});
    EXPECT_EQ(whole.out,
              "{\"total\": {\"transfers\": 11, \"downloads\": 8, \"uploads\": 3}, "
              "\"caller\": {\"name\": \"J\xC3\xB6rg\", \"transfers\": 1, \"downloads\": 1, "
              "\"uploads\": 0}, \"period\": {\"first\": \"1993-12-01\", \"last\": \"" +
                  tomorrow.iso + "\"}}\n");

    // An empty period is still a valid object: the counts are zero, and "period" is null as there
    // are no dates to give.
    const run_result empty = board.run({"--format=json", "--since=2068-12-31", "n", "Bob"});
    EXPECT_EQ(
        empty.out,
        "{\"total\": {\"transfers\": 0, \"downloads\": 0, \"uploads\": 0}, "
        "\"caller\": {\"name\": \"Bob\", \"transfers\": 0, \"downloads\": 0, \"uploads\": 0}, "
        "\"period\": null}\n");
}

TEST(JsonRun, SaysWhenTheLogIsMissingWithoutClearingTheScreen) {
    const temp_dir empty;
    // The message is plain text even when JSON was asked for, so a reader of the output has to
    // look at the exit status first.
    const run_result run = run_xferbar({"--format=json", "n", "Bob", "."}, empty.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "\r\nCan't open files.log\r\n");
}

}  // namespace
