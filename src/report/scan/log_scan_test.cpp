/*
 * Runs one table of small logs, each with its counts and dates written out, through the default
 * scan, through each built kernel at several read sizes, and through the piece-by-piece scan.
 * Since all of them are held to the same written answers, two scans that agree on a wrong result
 * still fail. A new case in the table is therefore picked up by all three tests. A last test
 * builds a long log of equal lines to check large counts.
 */
#include "report/scan/log_scan.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/every_kernel.hpp"
#include "support/memory_source.hpp"

namespace {

using namespace std::string_literals;

// The table fills these fields by position, so their order matters: the three totals, the user's
// three, then the two dates.
struct expected_scan {
    std::int64_t total, uploaded, downloaded;
    std::int64_t user_total, user_uploaded, user_downloaded;
    // Dates as text up to their first zero byte. After "930731 Al", the piece "93" with its
    // newline leaves 9, 3, newline, zero, 3, 1 in the date places; the month comes first, so only
    // the newline shows.
    std::string start_date, end_date;
};

// The checks are non-fatal, so one run reports each field that differs, and the caller's trace
// tells which case it was.
void expect_scan(const report::activity& found, const expected_scan& want) {
    EXPECT_EQ(found.total, want.total);
    EXPECT_EQ(found.uploaded, want.uploaded);
    EXPECT_EQ(found.downloaded, want.downloaded);
    EXPECT_EQ(found.user_total, want.user_total);
    EXPECT_EQ(found.user_uploaded, want.user_uploaded);
    EXPECT_EQ(found.user_downloaded, want.user_downloaded);
    EXPECT_EQ(report::shown(found.start_date), want.start_date);
    EXPECT_EQ(report::shown(found.end_date), want.end_date);
}

struct scan_case {
    const char* name;
    // A std::string, so that a log can hold a NUL; such cases need the s suffix, as a plain
    // literal would end at the zero.
    std::string log;
    std::string user;
    expected_scan want;
};

// With its newline this fills a piece of 79 exactly. One character more pushes the newline into a
// second piece; two more make that piece "z" and a newline, whose zero lands on the month's first
// digit and empties the end date. It must stay above the table, which is initialised from it.
const std::string line78 = "930701 Bob D/L " + std::string(63, 'x');  // 78 characters

// In the case that starts with NUL, "\0" is a literal apart because the digits after it would
// otherwise join the octal escape.
const scan_case scan_cases[] = {
    {"empty log", "", "Bob", {0, 0, 0, 0, 0, 0, "", ""}},
    {"one line", "930701 Bob D/L a.zip\r\n", "Bob", {1, 0, 1, 1, 0, 1, "07/01/93", "07/01/93"}},
    {"U/L is an upload, u/l a download",
     "930701 Bob U/L a\r\n930702 Bob u/l b\r\n930703 Al xU/Ly.zip\r\n",
     "Bob",
     {3, 2, 1, 2, 1, 1, "07/01/93", "07/03/93"}},
    {"Bob matches Bobby",
     "930701 Bobby D/L a\r\n930702 Bob U/L b\r\n",
     "Bob",
     {2, 1, 1, 2, 1, 1, "07/01/93", "07/02/93"}},
    {"Bobby does not match Bob",
     "930701 Bobby D/L a\r\n930702 Bob U/L b\r\n",
     "Bobby",
     {2, 1, 1, 1, 0, 1, "07/01/93", "07/02/93"}},
    {"the user match is case-sensitive",
     "930701 Bob D/L a\r\n",
     "bob",
     {1, 0, 1, 0, 0, 0, "07/01/93", "07/01/93"}},
    {"a name with a space",
     "930701 John Smith D/L a\r\n930702 John  Smith D/L a\r\n",
     "John Smith",
     {2, 0, 2, 1, 0, 1, "07/01/93", "07/02/93"}},
    {"an empty user name matches every line",
     "930701 Bob D/L a\r\n930702 Al U/L b\r\n\r\n",
     "",
     {3, 1, 2, 3, 1, 2, "07/01/93", "07/02/\n"}},
    {"a line of 78 characters is one piece",
     line78 + "\r\n",
     "Bob",
     {1, 0, 1, 1, 0, 1, "07/01/93", "07/01/93"}},
    {"a line of 79 characters leaves its newline as a piece of its own",
     line78 + "y\r\n",
     "Bob",
     {2, 0, 2, 1, 0, 1, "07/01/93", "07/01/\n"}},
    {"a line of 80 characters is two pieces",
     line78 + "yz\r\n",
     "Bob",
     {2, 0, 2, 1, 0, 1, "07/01/93", ""}},
    {"a marker split across two pieces is not seen",
     "930701 " + std::string(70, 'x') + "U/L\r\n",
     "",
     {2, 0, 2, 2, 0, 2, "07/01/93", ""}},
    {"the second piece of a long line can match on its own",
     std::string(79, 'x') + "930702 Bob U/L\r\n",
     "Bob",
     {2, 1, 1, 1, 1, 0, "xx/xx/xx", "07/02/93"}},
    {"a last line without newline",
     "930701 Bob D/L a\r\n930702 Bob U/L b",
     "Bob",
     {2, 1, 1, 2, 1, 1, "07/01/93", "07/02/93"}},
    {"plain LF line ends",
     "930701 Bob D/L a\n930702 Bob U/L b\n",
     "Bob",
     {2, 1, 1, 2, 1, 1, "07/01/93", "07/02/93"}},
    {"a lone CR stays inside the line",
     "930701 Bob\rU/L a\r\n930702 U\r/L Bob\r\n",
     "Bob",
     {2, 1, 1, 2, 1, 1, "07/01/93", "07/02/93"}},
    {"Ctrl-Z ends the log",
     "930701 Bob U/L a\r\n930702 Bob D/L\x1A b\r\n930703 Bob U/L\r\n",
     "Bob",
     {2, 1, 1, 2, 1, 1, "07/01/93", "07/02/93"}},
    {"a NUL hides the rest of its piece from the searches",
     "930701 \0Bob U/L a\r\n930702 Bob U/L\r\n"s,
     "Bob",
     {2, 1, 1, 1, 1, 0, "07/01/93", "07/02/93"}},
    {"an empty user name matches even a piece that starts with NUL",
     "\0"
     "30701 U/L\r\n"s,
     "",
     {1, 0, 1, 1, 0, 1, "07/01/", "07/01/"}},
    {"an empty last line leaves the end date in the buffer",
     "930701 Bob\r\n930731 Al\r\n\r\n",
     "Bob",
     {3, 0, 3, 1, 0, 1, "07/01/93", "07/31/\n"}},
    {"a short last piece shows up to its newline",
     "930731 Al\r\n93\r\n",
     "Bob",
     {2, 0, 2, 0, 0, 0, "07/31/93", "\n"}},
    {"a short first piece reads zeros past its end",
     "93\r\n930702 a\r\n",
     "Bob",
     {2, 0, 2, 0, 0, 0, "\n", "07/02/93"}},
    {"only newlines", "\r\n\r\n\r\n", "Bob", {3, 0, 3, 0, 0, 0, "", ""}},
};

TEST(LogScan, CountsAndDatesOfEachCase) {
    for (const scan_case& c : scan_cases) {
        SCOPED_TRACE(c.name);
        // A fresh source for each case, since a scan reads its log through to the end.
        test_support::memory_source log(c.log);
        expect_scan(report::scan_log(log, c.user), c.want);
    }
}

using KernelScan = test_support::every_kernel;

TEST_P(KernelScan, CountsAndDatesOfEachCase) {
    for (const scan_case& c : scan_cases) {
        SCOPED_TRACE(c.name);
        // Reads of 1 and 7 bytes split markers, names and CR LF pairs between blocks, which the
        // full read size would not do with logs this short.
        for (const std::size_t read_size :
             {std::size_t{1}, std::size_t{7}, report::log_read_size}) {
            expect_scan(scan(c.log, c.user, read_size), c.want);
        }
    }
}

// These are the names of all kernels built in, listed without asking whether this processor can
// run them.
INSTANTIATE_TEST_SUITE_P(Kernel, KernelScan, ::testing::ValuesIn(report::kernel_names()),
                         test_support::kernel_test_name);

TEST(LogScan, PieceByPieceScanGivesTheSameCases) {
    for (const scan_case& c : scan_cases) {
        SCOPED_TRACE(c.name);
        // This scan takes no read size, so the source's chunk is varied instead.
        for (const std::size_t chunk : {1, 3, 64}) {
            test_support::memory_source log(c.log, chunk);
            expect_scan(report::scan_by_pieces(log, c.user), c.want);
        }
    }
}

// 40000 is above 32767, so a signed sixteen-bit counter would wrap to -25536.
TEST(LogScan, CountsPastSixteenBitsStayExact) {
    std::string log;
    for (int i = 0; i < 40000; ++i) {
        log += "930701 Bob U/L a.zip\r\n";
    }
    test_support::memory_source source(log);
    expect_scan(report::scan_log(source, "Bob"),
                {40000, 40000, 0, 40000, 40000, 0, "07/01/93", "07/01/93"});
}

}  // namespace
