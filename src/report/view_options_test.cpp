// The options of a period, the top lists and JSON on the command line, the days they
// count, the rankings and the JSON's strings.
#include "report/view_options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/command_line.hpp"
#include "report/json_report.hpp"
#include "report/local_today.hpp"
#include "report/top_lists.hpp"

namespace {

using namespace std::string_literals;
using report::command_line;
using report::day_of;
using report::request;

// Puts a program name in front, as main's argument list has one. The vector is taken by value, so
// the insertion leaves the test's own list alone.
command_line parse(std::vector<const char*> args) {
    args.insert(args.begin(), "xferbar");
    return report::parse_command_line(static_cast<int>(args.size()), args.data());
}

TEST(ViewOptions, TakeTheirValuesInEitherForm) {
    // Mixes values given after "=" with values given as the next argument. With --dropfile the
    // mode can be left out, so /bbs alone has to be read as the directory.
    const command_line call =
        parse({"--days", "7", "--top=3", "--format", "json", "--dropfile=d.sys", "/bbs"});
    ASSERT_EQ(call.what, request::report) << call.problem;
    EXPECT_EQ(call.view.days, 7);
    EXPECT_EQ(call.view.top, 3);
    EXPECT_TRUE(call.view.json);
    EXPECT_STREQ(call.bbs_dir, "/bbs");

    // --top's value follows '=' only: the next argument is MODE.
    const command_line top = parse({"--top", "n", "J", "."});
    ASSERT_EQ(top.what, request::report) << top.problem;
    EXPECT_EQ(top.view.top, report::default_top);
    // Had --top taken "n" as its value, the mode would not be text.
    EXPECT_EQ(top.mode, report::report_mode::text);

    // 2024 is a leap year, so 29 February exists; the next test refuses the same day in 2023.
    const command_line since = parse({"--since=2024-02-29", "n", "J", "."});
    EXPECT_EQ(since.view.since, day_of({2024, 2, 29}));

    EXPECT_FALSE(parse({"n", "J", "."}).view.any());
}

TEST(ViewOptions, RefuseAValueThatIsNoSuchNumberOrDate) {
    struct refused {
        std::vector<const char*> args;
        const char* problem;
    };
    // The numbers include the nearest ones outside each range, and one too long for a 32-bit int.
    // "--days" followed by "n" takes the n as its value, unlike --top. An empty "--days=" gets a
    // message of its own, while an empty "--top=" is refused as a number rather than replaced by
    // the default.
    const refused cases[] = {
        {{"--days=0", "n", "J", "."},
         "The option --days takes a number of days from 1 to 36500, not \"0\"."},
        {{"--days=36501", "n", "J", "."},
         "The option --days takes a number of days from 1 to 36500, not \"36501\"."},
        {{"--days=99999999999", "n", "J", "."},
         "The option --days takes a number of days from 1 to 36500, not \"99999999999\"."},
        {{"--days=-1", "n", "J", "."},
         "The option --days takes a number of days from 1 to 36500, not \"-1\"."},
        {{"--days=7d", "n", "J", "."},
         "The option --days takes a number of days from 1 to 36500, not \"7d\"."},
        {{"--days", "n", "J", "."},
         "The option --days takes a number of days from 1 to 36500, not \"n\"."},
        {{"--days="}, "The option --days needs a value."},
        {{"--since=2023-02-29", "n", "J", "."},
         "The option --since takes a date as YYYY-MM-DD, not \"2023-02-29\"."},
        {{"--since=24-01-01", "n", "J", "."},
         "The option --since takes a date as YYYY-MM-DD, not \"24-01-01\"."},
        {{"--since=2024/01/01", "n", "J", "."},
         "The option --since takes a date as YYYY-MM-DD, not \"2024/01/01\"."},
        {{"--since=0000-01-01", "n", "J", "."},
         "The option --since takes a date as YYYY-MM-DD, not \"0000-01-01\"."},
        {{"--top=0", "n", "J", "."},
         "The option --top takes a number of callers from 1 to 99, not \"0\"."},
        {{"--top=100", "n", "J", "."},
         "The option --top takes a number of callers from 1 to 99, not \"100\"."},
        {{"--top=", "n", "J", "."},
         "The option --top takes a number of callers from 1 to 99, not \"\"."},
        {{"--format=JSON", "n", "J", "."}, "Unknown format \"JSON\": give json."},
        {{"--days=7", "--since=2024-01-01", "n", "J", "."},
         "The options --days and --since cannot be given together."},
    };
    for (const refused& c : cases) {
        const command_line call = parse(c.args);
        // The expected message is added to the failure output to tell which case went wrong.
        EXPECT_EQ(call.what, request::usage_error) << c.problem;
        EXPECT_EQ(call.problem, c.problem);
    }
}

// One view is changed from step to step, so each period is reset before the next is set:
// counted_days looks at `days` first and would not reach `since`.
TEST(ViewOptions, CountTheLastDaysUpToTodayOrFromADayOn) {
    const report::day_number today = day_of({2027, 1, 4});
    report::view_choice view;
    view.days = 1;
    EXPECT_EQ(report::counted_days(view, today)->first, today);
    EXPECT_EQ(report::counted_days(view, today)->last, today);
    view.days = 7;
    // Seven days with today included: 4, 3, 2 and 1 January, then 31, 30 and 29 December, across
    // the turn of the year.
    EXPECT_EQ(report::counted_days(view, today)->first, day_of({2026, 12, 29}));
    view.days.reset();
    view.since = day_of({2026, 12, 1});
    EXPECT_EQ(report::counted_days(view, today)->first, day_of({2026, 12, 1}));
    // The open end has to lie beyond the last date that --since can name.
    EXPECT_GT(report::counted_days(view, today)->last, day_of({9999, 12, 31}));
    view.since.reset();
    view.top = 10;
    // A top list alone sets no period, so there is no range at all rather than one that covers
    // everything.
    EXPECT_FALSE(report::counted_days(view, today));
}

// Goes from local time to a moment with mktime and back with local_day, so the result does not
// depend on the time zone of the machine.
TEST(LocalToday, IsTheLocalCalendarDayOfTheMoment) {
    std::tm noon{};
    // std::tm counts years from 1900 and months from 0.
    noon.tm_year = 2027 - 1900;
    noon.tm_mon = 0;
    noon.tm_mday = 4;
    noon.tm_hour = 12;
    // A negative value lets mktime find out whether daylight saving time applies.
    noon.tm_isdst = -1;
    EXPECT_EQ(report::local_day(std::mktime(&noon)), day_of({2027, 1, 4}));
}

TEST(TopLists, RankMostFirstTiesInByteOrderAndPlaceTheCaller) {
    // Three callers share 3 downloads, and their first bytes order them: B (0x42), b (0x62), then
    // 0x81, which must compare as unsigned to come last. The literal is split after \x81 because
    // "be" would otherwise be read as more hexadecimal digits.
    const std::vector<report::caller_count> callers = {
        {"bob", 3, 0},
        {"Bob", 3, 1},
        {"Ann", 5, 0},
        {"\x81"
         "ber",
         3, 2},
        {"Cy", 0, 2},
        {"Dee", 1, 0},
    };
    const report::top_lists lists = report::rank_callers(callers, "Dee", 3);
    EXPECT_EQ(lists.downloads.ranked,
              (std::vector<report::ranked_caller>{{"Ann", 5}, {"Bob", 3}, {"bob", 3}}));
    // Cy has no downloads and is not counted, which leaves five of the six.
    EXPECT_EQ(lists.downloads.callers, 5u);
    // Dee is fifth, beyond the three places listed, and still gets a place.
    EXPECT_EQ(lists.downloads.place, 5u);
    EXPECT_EQ(lists.uploads.ranked, (std::vector<report::ranked_caller>{{"Cy", 2},
                                                                        {"\x81"
                                                                         "ber",
                                                                         2},
                                                                        {"Bob", 1}}));
    EXPECT_EQ(lists.uploads.callers, 3u);
    // Dee has no uploads: the place is empty, not 0 or last.
    EXPECT_FALSE(lists.uploads.place);
}

TEST(JsonReport, EscapesWhatJsonRequiresAndNothingElse) {
    EXPECT_EQ(report::json_string("Bob"), "\"Bob\"");
    // The quote and the backslash are escaped, while the slash, which JSON allows to be escaped,
    // stays as it is.
    EXPECT_EQ(report::json_string("a\"b\\c/d"), "\"a\\\"b\\\\c/d\"");
    EXPECT_EQ(report::json_string("\t\n\r\b\f"), "\"\\t\\n\\r\\b\\f\"");
    EXPECT_EQ(report::json_string("\x01\x1B\x1F"s + '\0'), "\"\\u0001\\u001b\\u001f\\u0000\"");
    // Code page 437 stays as it is: the output path turns it into UTF-8.
    EXPECT_EQ(report::json_string("\x7F\x81\xFF"), "\"\x7F\x81\xFF\"");
}

}  // namespace
