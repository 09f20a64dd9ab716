// WWIV's reader on its day logs: the files.log lines the transfers become, and the lines
// counted as unreadable.
#include "import/readers/wwiv_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/readers/reader_cases.hpp"

namespace import {
namespace {

// Runs WWIV day logs through read_wwiv_day and compares the transfers and the unreadable count
// with what is expected. Tables of cases go through check(); the last test reads the stored
// transfer itself, for fields that the printed lines do not show. A logon line sets the caller for
// the indented lines under it, and a "Read:" line ends the session. Transfers without a caller are
// held until a later line, or the end of the log, settles whether they are the sysop's or
// unreadable, so the order of lines in each text matters.
TEST(WwivLog, LinesAndTheTransfersTheyGive) {
    // Names are found from the right. "Bob #1 Fan #12" splits at the last " #" that a number and a
    // clock follow, and a file name runs to the last quote, so the two quotes inside "It''s" stay.
    // The 3 unreadable lines are the transfer held when Cy logs on and the two unfinished quotes;
    // the line without an indent is not read as a transfer.
    check(
        {
            {"a session's uploads and downloads",
             "1234: Mary Jones #5 01:04:52 12/01/2025   Telnet - 1 (1)\r\n"
             "   + 'BWAVE210.ZIP' uploaded on Uploads (3450 cps)\r\n"
             "   Downloaded 'SBBS320.ZIP' (5200 cps).\r\n"
             "   Read 12 messages\r\n"
             "1235: BOB #7 23:10:00 12/01/2025   Telnet - 2 (2)\r\n"
             "   Downloaded 'It''s a file.zip' (100 cps).\r\n",
             {"251201 01:04 MARY JONES U/L BWAVE210.ZIP", "251201 01:04 MARY JONES D/L SBBS320.ZIP",
              "251201 23:10 BOB D/L It''s a file.zip"}},
            {"a name with a # in it, and a two-digit year",
             "7: Bob #1 Fan #12 09:00:00 12/01/25   Local\n"
             "   + 'X.ZIP' uploaded on Main (1 cps)\n",
             {"251201 09:00 BOB #1 FAN U/L X.ZIP"}},
            {"a session from the day before shows no time",
             "8: Ann #2 23:55:00 11/30/2025   Telnet\n   Downloaded 'Y.ZIP' (1 cps).\n",
             {"251201 ANN D/L Y.ZIP"}},
            {"no caller yet, and lines that do not finish their quotes",
             "   Downloaded 'A.ZIP' (1 cps).\n"
             "9: Cy #3 10:00:00 12/01/2025   Telnet\n"
             "   + 'B.ZIP\n"
             "   Downloaded '\n"
             "Downloaded 'C.ZIP' not indented\n",
             {},
             3},
        },
        [](std::string_view text, source_read& found) {
            read_wwiv_day(text, december_first, found);
        });
}

// The closing quote counts for an upload only directly before " uploaded on". The post titled 'Re:
// uploaded on time' has those words inside its quotes, so it stays a post and gives no transfer.
TEST(WwivLog, EveryWordingOfEachRelease) {
    const std::string logon = "1: Mary Jones #5 01:04:52 12/01/2025   Telnet - 1 (1)\n";
    // The literals around \x82 are split on purpose: a hex escape takes in every hex digit that
    // follows, so an "e" or "E" in the same literal would become part of the number. The byte
    // itself passes unchanged, since only a to z are raised to upper case.
    check(
        {
            {"5.0: double quotes everywhere, padded names",
             logon + "   + \"BWAVE210.ZIP\" uploaded on Uploads\n"
                     "   + \"FOO     .ZIP\" uploaded on Uploads (3450 cps)\n"
                     "   Downloaded \"SBBS320.ZIP\" (5200 cps)\n"
                     "   Downloaded \"X       .Z  \"\n"
                     "   Downloaded 12k of \"ARC.ZIP\"\n",
             {"251201 01:04 MARY JONES U/L BWAVE210.ZIP", "251201 01:04 MARY JONES U/L FOO.ZIP",
              "251201 01:04 MARY JONES D/L SBBS320.ZIP", "251201 01:04 MARY JONES D/L X.Z",
              "251201 01:04 MARY JONES D/L ARC.ZIP"}},
            {"5.4 on: single quotes for downloads, double for most uploads",
             logon + "   + \"hello.txt\" uploaded on Miscellaneous\n"
                     "   + 'BATCH.ZIP' uploaded on Uploads (1200 cps)\n"
                     "   + 'ADDED.ZIP' uploaded on \n"
                     "   Downloaded 'A.ZIP' (5200 cps).\n"
                     "   Downloaded 'B.ZIP'.\n"
                     "   Downloaded 3 of 'TEMP.ZIP'\n"
                     "   Downloaded 2k of attached file PIC.GIF.\n",
             {"251201 01:04 MARY JONES U/L hello.txt", "251201 01:04 MARY JONES U/L BATCH.ZIP",
              "251201 01:04 MARY JONES U/L ADDED.ZIP", "251201 01:04 MARY JONES D/L A.ZIP",
              "251201 01:04 MARY JONES D/L B.ZIP", "251201 01:04 MARY JONES D/L TEMP.ZIP",
              "251201 01:04 MARY JONES D/L PIC.GIF"}},
            {"properized names are given in upper case, other bytes as they are",
             "2: Mary-ann O'brien Jr. #9 02:00:00 12/01/2025   Telnet\n"
             "   Downloaded 'A.ZIP'.\n"
             "3: Ren\x82"
             "e #10 03:00:00 12/01/2025   Telnet\n"
             "   Downloaded 'B.ZIP'.\n",
             {"251201 02:00 MARY-ANN O'BRIEN JR. D/L A.ZIP",
              "251201 03:00 REN\x82"
              "E D/L B.ZIP"}},
            {"posts, packets, failures and batch heads are no transfers",
             logon + "   + 'Hello all' posted on General\n"
                     "   + 'Re: uploaded on time' posted on General\n"
                     "   Tried D/L \"BIG.ZIP\" 45.00%\n"
                     "   Tried to download attached file PIC.GIF.\n"
                     "   Downloaded message\n"
                     "   Downloaded E-mail\n"
                     "   Download QWK packet\n"
                     "   Upload REP packet\n"
                     "   Download: Dir Not Found\n"
                     "   Download: File Not Found\n"
                     "   Zmodem BATCH Download: Files - 2, Time - (00:01:00)\n"
                     "   - 'OLD.ZIP' removed off of Uploads\n",
             {}},
            {"a wording not understood is reported",
             logon + "   Downloaded SOME.ZIP\n"
                     "   Downloaded 12k of the file\n"
                     "   + \"A.ZIP\" sent to Uploads\n"
                     "   Downloads: 3\n"
                     "   Uploaded 'B.ZIP'\n",
             {},
             5},
        },
        [](std::string_view text, source_read& found) {
            read_wwiv_day(text, december_first, found);
        });
}

// Whose a held transfer is depends on how the session's end line is worded. "Time on: 5" with
// nothing after it gives the transfer to SYSOP, "Time on: 1 minutes." makes it unreadable, and so
// does a logon or the end of the log coming first. SYSOP lines show no time because no logon line
// gave one.
TEST(WwivLog, TheSysopsLocalSessionOf50And51IsTheSysops) {
    const std::string mary = "1: Mary Jones #5 01:04:52 12/01/2025   Telnet - 1 (1)\n";
    const std::string bob = "2: Bob #7 03:00:00 12/01/2025   Telnet - 1 (1)\n";
    // In the first case Mary's own Read line must clear her name, or SYSUP.ZIP would be counted as
    // hers. 4294967295 does not fit a signed 32-bit int, so the minutes are only checked to be
    // digits and never turned into a number.
    check(
        {
            {"after a caller's session, up to its own Read line",
             mary +
                 "   Downloaded \"A.ZIP\"\n"
                 "  Logged Off At 01:30:00\n"
                 "Read: 3   Time on: 25\n"
                 "   + \"SYSUP   .ZIP\" uploaded on Sysop\n"
                 "   Downloaded \"SYS.ZIP\" (100 cps)\n"
                 "Read: 0   Time on: 5\n" +
                 bob + "   Downloaded \"B.ZIP\"\n",
             {"251201 01:04 MARY JONES D/L A.ZIP", "251201 SYSOP U/L SYSUP.ZIP",
              "251201 SYSOP D/L SYS.ZIP", "251201 03:00 BOB D/L B.ZIP"}},
            {"first in the day's log, its minutes printed unsigned",
             "   Downloaded \"EARLY.ZIP\"\nRead: 0   Time on: 4294967295\n" + bob +
                 "   Downloaded \"B.ZIP\"\n",
             {"251201 SYSOP D/L EARLY.ZIP", "251201 03:00 BOB D/L B.ZIP"}},
            {"a caller's transfers after their Read line are no longer theirs",
             mary + "Read: 3   Time on: 25 minutes.\n   Downloaded 'X.ZIP'.\n" +
                 "Read: 0   Time on: 1 minutes.\n",
             {},
             1},
            {"no Read line before the next logon or the file's end: no caller known",
             mary + "Read: 3   Time on: 25\n   Downloaded \"X.ZIP\"\n" + bob +
                 "   Downloaded \"B.ZIP\"\nRead: 1   Time on: 3\n   Downloaded \"Y.ZIP\"\n",
             {"251201 03:00 BOB D/L B.ZIP"},
             2},
        },
        [](std::string_view text, source_read& found) {
            // In the last case X.ZIP is reported by Bob's logon and Y.ZIP by the reader's
            // destructor, which together make the 2.
            read_wwiv_day(text, december_first, found);
        });
}

TEST(WwivLog, TheSysopsSessionComesAfterTheOneBeforeIt) {
    source_read found;
    // The first Read line ends Mary's session and the second ends the sysop's, which releases the
    // held SYS.ZIP. Without the second the transfer would be unreadable and the list empty.
    read_wwiv_day(
        "1: Mary Jones #5 01:04:52 12/01/2025   Telnet\nRead: 0   Time on: 1\n"
        "   Downloaded \"SYS.ZIP\"\nRead: 0   Time on: 1\n",
        december_first, found);
    ASSERT_EQ(found.transfers().size(), 1U);
    // 01:04:52 is 3600 + 240 + 52 = 3892 seconds. The sysop's transfer borrows Mary's start only
    // to be sorted after her session.
    EXPECT_EQ(found.transfers()[0].order_seconds, 3892);
    // The borrowed start must not be shown as if it were known, so the minutes stay at -1, the
    // mark for no time.
    EXPECT_EQ(found.transfers()[0].shown_minutes, -1);
}

}  // namespace
}  // namespace import
