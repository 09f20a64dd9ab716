// Each reader on source lines of its BBS: the files.log lines the transfers become, and the
// lines counted as unreadable.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "import/log_line.hpp"
#include "import/mystic_log.hpp"
#include "import/synchronet_log.hpp"
#include "import/wwiv_log.hpp"

namespace import {
namespace {

// One row of a table that check() runs: a whole log as text, the log lines its transfers must
// become, and how many of its lines must be counted as unreadable. A row lists its members in this
// order, so a new member belongs at the end.
struct reader_case {
    // Printed when an expectation fails, which is the one way to tell rows apart, since they share
    // the same two EXPECT lines.
    const char* what;
    std::string source;
    std::vector<std::string> lines;  // what files.log gets, in the order read
    // A row that leaves this out still expects zero, so each row of plain transfers also proves
    // that none of its lines was reported as not understood.
    std::size_t unreadable = 0;
};

// Turns the transfers into text through log_line, so a row covers both what the reader found and
// how it is written: date, time if shown, caller, direction and file name.
std::vector<std::string> lines_of(const source_read& found) {
    std::vector<std::string> lines;
    for (const transfer& t : found.transfers()) {
        // log_line gives no value for a transfer it cannot write. The placeholder keeps that
        // transfer's place in the list, so it shows up as a mismatch. Names are shortened here and
        // not in the reader: the 63-character name in the first Synchronet test comes out as its
        // first 50 characters, ending in "impo", while the cut-line test further down finds 81
        // characters in the transfer itself.
        lines.push_back(log_line(t).value_or("(unwritable)"));
    }
    return lines;
}

// Runs each row through one reader. The reader comes in as a function of text and result, so
// readers that need a day are wrapped in a lambda that supplies it, and the Mystic reader is
// passed as it is.
void check(const std::vector<reader_case>& cases,
           const std::function<void(std::string_view, source_read&)>& read) {
    for (const reader_case& c : cases) {
        // A new result for each row: transfers and the unreadable count add up over reads, so a
        // shared one would carry a row's counts into the next.
        source_read found;
        read(c.source, found);
        // EXPECT and not ASSERT, so a wrong row still has its count checked and the rows after it
        // still run.
        EXPECT_EQ(lines_of(found), c.lines) << c.what;
        EXPECT_EQ(found.unreadable_count(), c.unreadable) << c.what;
    }
}

// The day handed to the Synchronet and WWIV readers as the day of the log. Rows whose session
// starts on November 30 rely on it being one day later.
constexpr civil_date december_first{2025, 12, 1};

// A time line and a logon line, the two things a Synchronet transfer needs before it: the first
// gives 01:04, the second the caller. It ends in a line break so that rows can append transfer
// lines directly.
const std::string sync_session =
    "@  01:04a  Mon Dec 01 2025            Node   1\r\n"
    "++ (0001)  Mary Jones                 Logon 1234 - 1\r\n";

// On the 12-hour clock 12:30a becomes 00:30, 12:05p stays 12:05 and 11:59p becomes 23:59, while
// 17:45 without a letter is taken as it is. A session begun on November 30 is still dated 251201,
// the log's day, but without a time, as 23:50 would be wrong for that date. "Mr Logon Jr" shows
// that the name cannot end at the first "Logon". In the row of message packets, the one unreadable
// line is the bare "U+".
TEST(SynchronetLog, LinesAndTheTransfersTheyGive) {
    check(
        {
            {"every wording of a transfer",
             sync_session + "U+ uploaded BWAVE210.ZIP (346509 bytes) to Main Uploads\r\n"
                            "D- downloaded SBBS320.ZIP (1203456 bytes) from Main Synchronet\r\n"
                            "D- downloaded OLD.ZIP from Main Synchronet\r\n"
                            "U+ uploaded NEW.ZIP to Main Uploads\r\n"
                            "U+ Mary Jones uploaded ALIAS.ZIP to Main Uploads\r\n"
                            "D- Mary Jones downloaded ALIAS2.ZIP from Main Files\r\n",
             {"251201 01:04 Mary Jones U/L BWAVE210.ZIP", "251201 01:04 Mary Jones D/L SBBS320.ZIP",
              "251201 01:04 Mary Jones D/L OLD.ZIP", "251201 01:04 Mary Jones U/L NEW.ZIP",
              "251201 01:04 Mary Jones U/L ALIAS.ZIP", "251201 01:04 Mary Jones D/L ALIAS2.ZIP"}},
            {"message packets and other lines are no transfers",
             sync_session + "D- downloaded QWK packet\r\n"
                            "U+ Uploaded REP packet\r\n"
                            "-  Logoff\r\n"
                            "Y  some other line\r\n"
                            "\r\n"
                            "U+\r\n",
             {},
             1},
            {"12-hour and 24-hour session times",
             "@  12:30a  Mon Dec 01 2025  Node 1\n++ (0001)  Ann  Logon 1 - 1\n"
             "D- downloaded A.ZIP from X\n"
             "@  12:05p  Mon Dec 01 2025  Node 1\n++ (0002)  Ben  Logon 1 - 1\n"
             "D- downloaded B.ZIP from X\n"
             "@  11:59p  Mon Dec 01 2025  Node 2\n++ (0003)  Cy  Logon 1 - 1\n"
             "D- downloaded C.ZIP from X\n"
             "@  17:45  Mon Dec 01 2025  Node 2\n++ (0004)  Di  Logon 1 - 1\n"
             "D- downloaded D.ZIP from X\n",
             {"251201 00:30 Ann D/L A.ZIP", "251201 12:05 Ben D/L B.ZIP",
              "251201 23:59 Cy D/L C.ZIP", "251201 17:45 Di D/L D.ZIP"}},
            {"a session begun the day before its log's day shows no time",
             "@  11:50p  Sun Nov 30 2025  Node 1\n++ (0001)  Night Owl  Logon 1 - 1\n"
             "U+ uploaded LATE.ZIP to X\n",
             {"251201 Night Owl U/L LATE.ZIP"}},
            {"a name that fills its field, and one that holds Logon",
             "@  01:00a  Mon Dec 01 2025  Node 1\n"
             "++ (0001)  Abcdefghijklmnopqrstuvwxy Logon 1 - 1\nD- downloaded A from X\n"
             "@  01:00a  Mon Dec 01 2025  Node 1\n"
             "++ (0002)  Mr Logon Jr                Logon 1 - 1\nD- downloaded B from X\n",
             {"251201 01:00 Abcdefghijklmnopqrstuvwxy D/L A", "251201 01:00 Mr Logon Jr D/L B"}},
            {"no caller before the transfers; a new time line forgets the caller",
             "U+ uploaded A.ZIP to X\n" + sync_session +
                 "@  02:00a  Mon Dec 01 2025  Node 1\nD- downloaded B.ZIP from X\n",
             {},
             2},
            {"a file name with spaces and a long name",
             sync_session +
                 "D- downloaded My Report 2025.pdf (1 bytes) from Main Files\r\n"
                 "U+ uploaded A_file_name_of_sixty_three_characters_for_the_import_to_cut.txt to "
                 "Main Uploads\r\n",
             {"251201 01:04 Mary Jones D/L My Report 2025.pdf",
              "251201 01:04 Mary Jones U/L A_file_name_of_sixty_three_characters_for_the_impo"}},
        },
        [](std::string_view text, source_read& found) {
            // The day is an argument because transfer lines carry no date of their own. The
            // session's date is compared with it to decide whether the time may be shown.
            read_synchronet_day(text, december_first, found);
        });
}

// Without a day a transfer cannot be dated, even when its session line has a full date and its
// caller is known. The line is then counted as unreadable and not dropped silently.
TEST(SynchronetLog, ALogNamedForNoDayHasOnlyUnreadableTransfers) {
    source_read found;
    read_synchronet_day(sync_session + "U+ uploaded A.ZIP to X\r\n", std::nullopt, found);
    EXPECT_TRUE(found.transfers().empty());
    EXPECT_EQ(found.unreadable_count(), 1U);
    // The date in the "@" line does not stand in for the missing day, so first_day() stays empty.
    EXPECT_FALSE(found.first_day());
}

// The caller's name runs to the last " #" before the user number: "Bob #1 Fan #12" is BOB #1 FAN,
// user 12. Quotes inside a file name are kept, so the doubled one in "It''s a file.zip" stays
// doubled. Of the last row's lines three count as unreadable: the download before any logon and
// the two with an unfinished quote. The line that is not indented is passed over, because
// transfers are indented in these logs.
TEST(WwivLog, LinesAndTheTransfersTheyGive) {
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

// Each Mystic line has its own date and time, so a transfer shows when it happened and not when
// the caller logged in: 01:09 after a login at 01:04. In the last row "Dec 01 20251" starts with
// the same eleven characters as the good date before it, so comparing just that prefix would
// accept a bad line. Extra spaces are allowed, and the short lines "Dec" and "Dec 02 2025" are
// neither transfers nor unreadable.
TEST(MysticLog, LinesAndTheTransfersTheyGive) {
    // No lambda around the reader at the end of this call: read_mystic_node takes no day, as the
    // dates are in the lines.
    check(
        {
            {"a session's uploads and downloads",
             "Dec 01 2025 01:04 Mary Jones logged in\r\n"
             "Dec 01 2025 01:09 Uploaded: BWAVE210.ZIP to Uploads\r\n"
             "Dec 01 2025 01:12 Downloaded: SBBS320.ZIP\r\n"
             "Dec 01 2025 01:13 Downloaded: Two words.zip\r\n"
             "Dec 01 2025 01:20 Mary Jones logged off\r\n",
             {"251201 01:09 Mary Jones U/L BWAVE210.ZIP", "251201 01:12 Mary Jones D/L SBBS320.ZIP",
              "251201 01:13 Mary Jones D/L Two words.zip"}},
            {"the next caller on the node",
             "Dec 31 1999 23:58 Ann logged in\n"
             "Jan 01 2000 00:01 Downloaded: Y2K.ZIP\n",
             {"000101 00:01 Ann D/L Y2K.ZIP"}},
            {"no caller yet, and bad dates",
             "Dec 01 2025 01:09 Uploaded: A.ZIP to Uploads\n"
             "Dec 01 2025 01:04 Mary Jones logged in\n"
             "Dec 32 2025 01:09 Uploaded: B.ZIP to Uploads\n"
             "Foo 01 2025 01:09 Downloaded: C.ZIP\n"
             "Dec 01 2025 25:09 Downloaded: D.ZIP\n"
             "Dec 01 2025 01:30 Read mail\n",
             {},
             4},
            {"each line's own date, however the one before it started",
             "Dec 01 2025 01:04 Ann logged in\n"
             "Dec 01 2025  01:10 Downloaded: A.ZIP\n"
             "Dec 01 20251 01:11 Downloaded: B.ZIP\n"
             "Dec   \n"
             "Dec   02 2025 01:12 Downloaded: C.ZIP\n"
             "Dec 02 2025\n"
             "Dec 02 2025 01:13 Downloaded: D.ZIP\n"
             "Dec 03 2025 01:14 Downloaded: E.ZIP\n",
             {"251201 01:10 Ann D/L A.ZIP", "251202 01:12 Ann D/L C.ZIP",
              "251202 01:13 Ann D/L D.ZIP", "251203 01:14 Ann D/L E.ZIP"},
             1},
        },
        read_mystic_node);
}

// A path is reduced to its last part, so "/sbbs/data/file/0007.att/C.PDF" gives C.PDF. The size is
// looked for from the end: "SCORES (12 bytes).TXT (5 bytes)" loses just "(5 bytes)". Packets and
// failed or removed files are known wordings and stay uncounted, whereas "onto", "via FTP" and
// "sent" are counted, so that a wording new to the reader is noticed.
TEST(SynchronetLog, EveryWordingOfEachRelease) {
    check(
        {
            {"3.00: capitalised verbs, no sizes",
             sync_session + "D- Downloaded SBBS300.ZIP from Main Synchronet\r\n"
                            "U+ Uploaded BWAVE.ZIP to Main Uploads\r\n"
                            "D- Downloaded attached file: NOTES.TXT\r\n"
                            "D- Downloaded QWK packet\r\n",
             {"251201 01:04 Mary Jones D/L SBBS300.ZIP", "251201 01:04 Mary Jones U/L BWAVE.ZIP",
              "251201 01:04 Mary Jones D/L NOTES.TXT"}},
            {"3.10 to 3.17: the alias first",
             sync_session + "D- Mary Jones downloaded A.ZIP from Main Files\r\n"
                            "D- Mary Jones downloaded file: /sbbs/data/file/0001.zip (88 bytes)\r\n"
                            "D- Mary Jones downloaded attached file: B.TXT\r\n"
                            "D- Mary Jones downloaded QWK packet\r\n",
             {"251201 01:04 Mary Jones D/L A.ZIP", "251201 01:04 Mary Jones D/L 0001.zip",
              "251201 01:04 Mary Jones D/L B.TXT"}},
            {"3.17 to 3.19: no alias, no sizes",
             sync_session + "D- downloaded A.ZIP from Main Files\r\n"
                            "D- downloaded attachment: /sbbs/data/file/0007.att/C.PDF (9 bytes)\r\n"
                            "U+ uploaded how to play.txt to Main Uploads\r\n",
             {"251201 01:04 Mary Jones D/L A.ZIP", "251201 01:04 Mary Jones D/L C.PDF",
              "251201 01:04 Mary Jones U/L how to play.txt"}},
            {"3.20: sizes, the size being the last parenthesis",
             sync_session +
                 "D- downloaded DOOM (1993) SHAREWARE.ZIP (2392114 bytes) from Main Games\r\n"
                 "U+ uploaded SCORES (12 bytes).TXT (5 bytes) to Main Uploads\r\n"
                 "D- downloaded from Main Games: /sbbs/files/games/KEEN (V1).ZIP (700 bytes)\r\n",
             {"251201 01:04 Mary Jones D/L DOOM (1993) SHAREWARE.ZIP",
              "251201 01:04 Mary Jones U/L SCORES (12 bytes).TXT",
              "251201 01:04 Mary Jones D/L KEEN (V1).ZIP"}},
            {"SFTP outside the file areas names the path",
             sync_session + "U+ uploaded /sbbs/data/user/0001/UP.ZIP (10 bytes)\r\n"
                            "D- downloaded /sbbs/data/user/0001/DOWN.ZIP (20 bytes)\r\n",
             {"251201 01:04 Mary Jones U/L UP.ZIP", "251201 01:04 Mary Jones D/L DOWN.ZIP"}},
            {"failures, removals and packets are no transfers and are not reported",
             sync_session + "D! attempted to download file: /x/A.ZIP\r\n"
                            "U! attempted to upload B.ZIP to Main Uploads (Not received)\r\n"
                            "U- removed C.ZIP from Main Uploads\r\n"
                            "U+ Uploaded REP packet\r\n",
             {}},
            {"a wording not understood is reported",
             sync_session + "D- downloaded\r\n"
                            "U+ uploaded A.ZIP (5 bytes) onto Main Uploads\r\n"
                            "D- downloaded B.ZIP via FTP\r\n"
                            "D- sent C.ZIP\r\n",
             {},
             4},
        },
        [](std::string_view text, source_read& found) {
            read_synchronet_day(text, december_first, found);
        });
}

// The name has to be taken by the width of its field and not by searching for the word after it. A
// search for "Logon" would cut "Bo Logon" short, and would leave "SSH" or "SFTP" attached to other
// names. There is a single time line, so each later logon replaces the caller but keeps 01:00.
TEST(SynchronetLog, TheLogonLinesNameFieldHoldsTheWholeName) {
    // 25 characters is the full width of the name field: no padding is left, just the two
    // separating spaces.
    const std::string full(25, 'N');
    check(
        {
            {"a name that fills the field, before each kind of logon",
             "@  01:00a  Mon Dec 01 2025  Node 1\n"
             "++ (0001)  " +
                 full +
                 "  Logon 1 - 1\nD- downloaded A from X Y\n"
                 "++ (0002)  Mary Jones                 SSH Logon\nD- downloaded B from X Y\n"
                 "++ (0003)  Ann                        SFTP Logon\nD- downloaded C from X Y\n"
                 "++ (0004)  Bo Logon                   Fast-Logon 3 - 1\nD- downloaded D from X "
                 "Y\n"
                 "++ (0005)  " +
                 full +
                 "  SFTP Logon\nD- downloaded E from X Y\n"
                 "++ (0006)  Hub                        QWK Network Connection\n"
                 "D- downloaded QWK packet\n",
             {"251201 01:00 " + full + " D/L A", "251201 01:00 Mary Jones D/L B",
              "251201 01:00 Ann D/L C", "251201 01:00 Bo Logon D/L D",
              "251201 01:00 " + full + " D/L E"}},
        },
        [](std::string_view text, source_read& found) {
            read_synchronet_day(text, december_first, found);
        });
}

// Padding inside quoted 8.3 names is removed, so "X       .Z  " gives X.Z, and "PIC.GIF." loses
// the full stop that ends the sentence. The post titled "Re: uploaded on time" has the upload
// wording inside its quotes and must not count as one. The literals around \x82 are split because
// the "e" after it would otherwise be read as another hex digit; that byte passes through
// unchanged while the letters become upper case.
TEST(WwivLog, EveryWordingOfEachRelease) {
    const std::string logon = "1: Mary Jones #5 01:04:52 12/01/2025   Telnet - 1 (1)\n";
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

// An upload's file name ends at the last " to ", so "how to play.txt to Games" gives "how to
// play.txt"; with no " to " at all, as in "Uploaded: NOWHERE.ZIP", the line is reported. A
// download from an archive is logged under the member's name, README.TXT. "Uploader Joe logged in"
// must be tried as a login before its first word is taken for a transfer verb, or the download
// after it would have no caller.
TEST(MysticLog, EveryWordingOf110) {
    const std::string logon = "Dec 01 2025 01:04 Mary Jones logged in\n";
    check(
        {
            {"single and batch downloads, archive members, names holding ' to '",
             logon + "Dec 01 2025 01:05 Downloaded: ONE.ZIP\n"
                     "Dec 01 2025 01:06 Download: BATCH1.ZIP\n"
                     "Dec 01 2025 01:06 Download: batch two.zip\n"
                     "Dec 01 2025 01:07 Download from /mystic/files/ARC.ZIP: README.TXT\n"
                     "Dec 01 2025 01:08 Uploaded: how to play.txt to Games\n"
                     "Dec 01 2025 01:09 Uploaded: NEW.ZIP to New Uploads\n",
             {"251201 01:05 Mary Jones D/L ONE.ZIP", "251201 01:06 Mary Jones D/L BATCH1.ZIP",
              "251201 01:06 Mary Jones D/L batch two.zip", "251201 01:07 Mary Jones D/L README.TXT",
              "251201 01:08 Mary Jones U/L how to play.txt",
              "251201 01:09 Mary Jones U/L NEW.ZIP"}},
            {"failures are no transfers",
             logon + "Dec 01 2025 01:05 Download: BATCH1.ZIP FAILED\n"
                     "Dec 01 2025 01:06 Download of ONE.ZIP FAILED\n"
                     "Dec 01 2025 01:07 Failed Upload: BAD.ZIP to Games\n"
                     "Dec 01 2025 01:08 BAD.ZIP has failed upload test\n"
                     "Dec 01 2025 01:09 Mass upload\n",
             {}},
            {"a caller whose name starts with a verb logs in",
             "Dec 01 2025 01:04 Uploader Joe logged in\n"
             "Dec 01 2025 01:05 Downloaded: ONE.ZIP\n",
             {"251201 01:05 Uploader Joe D/L ONE.ZIP"}},
            {"a wording not understood is reported",
             logon + "Dec 01 2025 01:05 Uploaded: NOWHERE.ZIP\n"
                     "Dec 01 2025 01:06 Downloaded: \n"
                     "Dec 01 2025 01:07 Download queue cleared\n"
                     "Dec 01 2025 01:08 Upload: X.ZIP\n",
             {},
             4},
        },
        read_mystic_node);
}

// A comma counts as part of a size only between proper groups of digits: "(1,234 bytes)" is
// removed, "(1,2)" stays in the name, and "(, bytes)" makes the line unreadable. Padded names fill
// 12 columns, eight for the name, a dot and three more, so "FOO     .ZIP" becomes FOO.ZIP. "My
// File .txt" also has eight characters before its dot but must keep its spaces. The last row has "
// to ", " from " and the caller's name inside file names, so neither the first match nor the alias
// may decide where a name starts or ends.
TEST(SynchronetLog, EveryArgumentAsTheBbsFormatsIt) {
    check(
        {
            {"3.19 on: a queue of one, sent by its path, sizes with thousands separators",
             sync_session +
                 "D- downloaded from Main Games: /sbbs/files/games/DOOM19S.ZIP (2,392,114 "
                 "bytes)\r\n"
                 "D- downloaded file: /sbbs/xfer/Report 2025.pdf (34,567 bytes)\r\n"
                 "D- downloaded attachment: /sbbs/temp/node1/Pic 1.gif (999 bytes)\r\n"
                 "D- downloaded RIP asset: /sbbs/text/rip/ICON.RIP (0 bytes)\r\n"
                 "D- downloaded from Main Files: C:\\SBBS\\FILES\\WIN.ZIP (1,000 bytes)\r\n",
             {"251201 01:04 Mary Jones D/L DOOM19S.ZIP",
              "251201 01:04 Mary Jones D/L Report 2025.pdf",
              "251201 01:04 Mary Jones D/L Pic 1.gif", "251201 01:04 Mary Jones D/L ICON.RIP",
              "251201 01:04 Mary Jones D/L WIN.ZIP"}},
            {"separators only where u64toac() puts them are a size",
             sync_session + "D- downloaded file: /x/A (1,2) (1,234 bytes)\r\n"
                            "D- downloaded file: /x/B (, bytes)\r\n",
             {"251201 01:04 Mary Jones D/L A (1,2)"},
             1},
            {"3.18 and before: names padded as the file base keeps them; a long name is no 8.3 one",
             sync_session + "D- downloaded FOO     .ZIP from Main Files\r\n"
                            "U+ uploaded A       .C   to Main Uploads\r\n"
                            "D- downloaded README       from Main Files\r\n"
                            "D- downloaded ABCDEFGH.ZIP from Main Files\r\n"
                            "D- downloaded My File .txt (5 bytes) from Main Files\r\n"
                            "D- downloaded attached file: PIC     .GIF\r\n"
                            "D- Mary Jones downloaded BAR     .LZH from Main Files\r\n",
             {"251201 01:04 Mary Jones D/L FOO.ZIP", "251201 01:04 Mary Jones U/L A.C",
              "251201 01:04 Mary Jones D/L README", "251201 01:04 Mary Jones D/L ABCDEFGH.ZIP",
              "251201 01:04 Mary Jones D/L My File .txt", "251201 01:04 Mary Jones D/L PIC.GIF",
              "251201 01:04 Mary Jones D/L BAR.LZH"}},
            {"a file name that holds a caller's name and the verbs' places is read whole",
             sync_session +
                 "D- downloaded Letters to Mary Jones from home.txt (5 bytes) from Main Files\r\n"
                 "U+ uploaded Letters to Mary Jones.txt (5 bytes) to Main Uploads\r\n",
             {"251201 01:04 Mary Jones D/L Letters to Mary Jones from home.txt",
              "251201 01:04 Mary Jones U/L Letters to Mary Jones.txt"}},
        },
        [](std::string_view text, source_read& found) {
            read_synchronet_day(text, december_first, found);
        });
}

// 3.17 to 3.20 write a file sent by its path into 128 bytes: a long path loses its end.
TEST(SynchronetLog, ALineTheBbsCutShortStillGivesItsTransfer) {
    // 45 characters long, which leaves 82 of the 127 that survive for the file name and what
    // follows it.
    const std::string head = "downloaded from Main Files: /sbbs/files/main/";
    const std::string sized = " (2,392,114 bytes)";
    struct cut_case {
        const char* what;
        std::string name;
        // The name expected from the cut line, which is shorter than the name written when the cut
        // falls inside it.
        std::string file;
    } cases[] = {
        {"cut in the size", std::string(77, 'a') + ".zip", std::string(77, 'a') + ".zip"},
        {"cut in the name", std::string(90, 'b') + ".zip", std::string(82, 'b')},
        {"cut right after the name", std::string(78, 'c') + ".zip", std::string(78, 'c') + ".zip"},
    };
    for (const cut_case& c : cases) {
        std::string body = head + c.name + sized;
        // 128 bytes less the terminating null. With 77 a's the name is 81 characters and one space
        // of the size is left; with 90 b's only 82 of them fit and the extension is lost; with 78
        // c's the name of 82 ends exactly at the cut. The "D- " in front is added afterwards and
        // does not count towards the 127.
        body.resize(127);
        source_read found;
        read_synchronet_day(sync_session + "D- " + body + "\r\n", december_first, found);
        // ASSERT, because the next line indexes the first transfer, which must exist.
        ASSERT_EQ(found.transfers().size(), 1U) << c.what;
        // Compares the transfer's own field, as the written log line would shorten these names and
        // hide the difference.
        EXPECT_EQ(found.transfers()[0].file, c.file) << c.what;
    }
    source_read found;
    // 116 x's and " downloaded" again make 127 characters. Being of the length of a cut line is
    // not enough to be accepted as one: the rest must still start with a known wording.
    read_synchronet_day(sync_session + "D- " + std::string(116, 'x') + " downloaded\r\n",
                        december_first, found);
    EXPECT_EQ(found.unreadable_count(), 1U) << "a line of that size in no known wording";
}

// A caller must not outlive the call. The row of dashes and "Connect from" each clear the name on
// their own, which the second row shows by using one and then the other. "NEW USER" names nobody,
// so a transfer counts only after "Created Account:" or "logged in" has given a name; without that
// it would be credited to Mary Jones, who was on before.
TEST(MysticLog, EachCallIsItsOwnCallersFromItsFirstLine) {
    const std::string rule(40, '-');
    check(
        {
            {"a new user's first call: Created Account names the caller",
             "Dec 01 2025 01:04 Mary Jones logged in\n"
             "Dec 01 2025 01:05 Downloaded: MARY.ZIP\n" +
                 rule +
                 "\n"
                 "Dec 01 2025 02:00 Connect from 10.0.0.5 (host.example)\n"
                 "Dec 01 2025 02:01 NEW USER\n"
                 "Dec 01 2025 02:03 Created Account: New Guy\n"
                 "Dec 01 2025 02:05 Downloaded: FIRST.ZIP\n"
                 "Dec 01 2025 02:06 Uploaded: HELLO.TXT to Uploads\n",
             {"251201 01:05 Mary Jones D/L MARY.ZIP", "251201 02:05 New Guy D/L FIRST.ZIP",
              "251201 02:06 New Guy U/L HELLO.TXT"}},
            {"the caller before is forgotten at the dashes and at Connect from",
             "Dec 01 2025 01:04 Mary Jones logged in\n" + rule +
                 "\n"
                 "Dec 01 2025 02:05 Downloaded: A.ZIP\n"
                 "Dec 01 2025 02:06 Bob logged in\n"
                 "Dec 01 2025 02:07 Connect from 10.0.0.6 (unknown)\n"
                 "Dec 01 2025 02:08 Downloaded: B.ZIP\n",
             {},
             2},
            {"a new user who hangs up before the account is made leaves no caller",
             "Dec 01 2025 01:04 Mary Jones logged in\n" + rule +
                 "\nDec 01 2025 02:00 Connect from 10.0.0.5 (host)\n"
                 "Dec 01 2025 02:01 NEW USER\n" +
                 rule + "\nDec 01 2025 02:10 Downloaded: C.ZIP\n",
             {},
             1},
        },
        read_mystic_node);
}

// The sysop's local session has no logon line, and what marks it is the Read line that ends it.
// Transfers after a Read line therefore have to be held until the next one shows whose they are; a
// logon or the end of the file leaves them without a caller. With "minutes." at the end of the
// Read line they are not given to the sysop. The value 4294967295 is minus one as an unsigned
// 32-bit number, so a reader must not refuse it for being too large for an int.
TEST(WwivLog, TheSysopsLocalSessionOf50And51IsTheSysops) {
    const std::string mary = "1: Mary Jones #5 01:04:52 12/01/2025   Telnet - 1 (1)\n";
    const std::string bob = "2: Bob #7 03:00:00 12/01/2025   Telnet - 1 (1)\n";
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
            read_wwiv_day(text, december_first, found);
        });
}

TEST(WwivLog, TheSysopsSessionComesAfterTheOneBeforeIt) {
    source_read found;
    // The first Read line ends Mary's session, the second ends the sysop's, so SYS.ZIP lies
    // between them.
    read_wwiv_day(
        "1: Mary Jones #5 01:04:52 12/01/2025   Telnet\nRead: 0   Time on: 1\n"
        "   Downloaded \"SYS.ZIP\"\nRead: 0   Time on: 1\n",
        december_first, found);
    ASSERT_EQ(found.transfers().size(), 1U);
    // The time of Mary's logon, 01:04:52, in seconds: 3600 + 240 + 52. The sysop's session has no
    // time of its own, so it borrows this one to sort after the session before it.
    EXPECT_EQ(found.transfers()[0].order_seconds, 3892);
    // Minus one means that no time is shown: the borrowed time serves for sorting and must not
    // appear in the log line.
    EXPECT_EQ(found.transfers()[0].shown_minutes, -1);
}

TEST(SourceRead, TheFirstLineNotUnderstoodIsKeptWithItsFile) {
    source_read found;
    // Names the file before its text is read, as the reader itself gets nothing but the text.
    found.reading("logs/node1.log");
    read_mystic_node(
        "Dec 01 2025 01:05 Downloaded: ORPHAN.ZIP\n"
        "Dec 01 2025 01:04 Mary Jones logged in\n"
        "Dec 01 2025 01:06 Download queue cleared\n",
        found);
    // Changes the name used for later lines and keeps the count and the first unreadable line
    // already found.
    found.reading("logs/node2.log");
    read_mystic_node("Dec 01 2025 01:07 Upload: X.ZIP\n", found);
    // The orphan download without a caller, the "Download queue" line and the "Upload:" line in
    // the second file.
    EXPECT_EQ(found.unreadable_count(), 3U);
    // Later unreadable lines do not replace the first, and the line is kept without its line
    // break.
    EXPECT_EQ(found.first_unreadable(), "logs/node1.log: Dec 01 2025 01:05 Downloaded: ORPHAN.ZIP");
}

TEST(SourceRead, TheFirstDayIsTheEarliestSeen) {
    source_read found;
    // The later date comes first, so keeping the first date read would fail. Neither line is a
    // transfer: a login is enough for its day to count.
    read_mystic_node("Jan 02 2000 10:00 Ann logged in\nDec 30 1999 10:00 Bob logged in\n", found);
    EXPECT_EQ(found.first_day(), (civil_date{1999, 12, 30}));
}

}  // namespace
}  // namespace import
