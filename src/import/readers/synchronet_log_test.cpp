// Synchronet's reader on its day logs: the files.log lines the transfers become, and the
// lines counted as unreadable.
#include "import/readers/synchronet_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/readers/reader_cases.hpp"

namespace import {
namespace {

// Runs Synchronet day logs through read_synchronet_day and compares the transfers and the
// unreadable count left in a source_read with what is expected. Four of the tests hand check() a
// table of cases: a title, the log's text, the files.log lines it should become and, where lines
// are unreadable, their number. The other two call the reader directly, to look at the stored
// transfers and the counters themselves. Many texts start with this session head, because a
// transfer line holds neither time nor caller and takes both from the lines above it; a transfer
// placed before the head would have no caller.
const std::string sync_session =
    "@  01:04a  Mon Dec 01 2025            Node   1\r\n"
    "++ (0001)  Mary Jones                 Logon 1234 - 1\r\n";

// Expected lines carry the log's day, here 251201, and the time of the session's time line on a
// 24-hour clock: 12:30a gives 00:30, 12:05p stays 12:05, 11:59p gives 23:59, and 17:45, with no
// letter, stays as it is. The session begun at 11:50p on Nov 30 still gets 251201 but no time,
// since 23:50 would then be read as a time on the wrong day.
TEST(SynchronetLog, LinesAndTheTransfersTheyGive) {
    // The number that ends some cases is how many of their lines must be counted unreadable. In
    // the second case the bare U+ is that one line; the packets, the logoff and the blank line add
    // nothing. The 2 further down are a transfer before any logon and one after a new time line
    // without a logon, which must not fall to Mary Jones.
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
            // The long name has 63 characters in the log and 50 in the expected line. That cut
            // belongs to the printed line and not to the stored transfer:
            // ALineTheBbsCutShortStillGivesItsTransfer expects a stored name of 82 characters.
            read_synchronet_day(text, december_first, found);
        });
}

// A transfer that cannot be dated is counted, not dropped in silence, even when a complete session
// head stands before it.
TEST(SynchronetLog, ALogNamedForNoDayHasOnlyUnreadableTransfers) {
    source_read found;
    read_synchronet_day(sync_session + "U+ uploaded A.ZIP to X\r\n", std::nullopt, found);
    EXPECT_TRUE(found.transfers().empty());
    // One and not three: the time line and the logon line of the head are not transfer lines, so
    // they never add to the count.
    EXPECT_EQ(found.unreadable_count(), 1U);
    // The head's own "Dec 01 2025" must not stand in for the missing day, so no day is recorded at
    // all.
    EXPECT_FALSE(found.first_day());
}

// The wordings differ in the verb's capital, in whether the alias comes first and in whether a
// size, an area or a path follows, yet each must come down to the bare file name. A path keeps
// only its last part: /sbbs/data/file/0007.att/C.PDF gives C.PDF.
TEST(SynchronetLog, EveryWordingOfEachRelease) {
    // Only the last parenthesis may be taken for the size, because names can hold some of their
    // own. "SCORES (12 bytes).TXT (5 bytes)" loses "(5 bytes)" and keeps "(12 bytes)"; stopping at
    // the first one would leave just SCORES.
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
            // The last two cases mark the border between silence and a report. D!, U! and U- lines
            // and message packets are known not to be transfers and leave no trace, while a D- or
            // U+ line in an unknown wording, such as "D- sent C.ZIP", adds one to the count, so
            // that a new wording shows up instead of losing transfers.
            read_synchronet_day(text, december_first, found);
        });
}

TEST(SynchronetLog, TheLogonLinesNameFieldHoldsTheWholeName) {
    // 25 characters fill the name field of the logon line completely, so no padding is left to
    // show where the name stops; only the two spaces before the kind of logon follow it.
    const std::string full(25, 'N');
    // One time line serves all six logons here. A logon line replaces the caller but keeps the
    // time, so every expected line shows 01:00. "Bo Logon" must keep its second word although the
    // same word also names a kind of logon. Hub gives no line, since its only transfer line is a
    // QWK packet.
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

// Names come back without the padding of the 8.3 form: "FOO     .ZIP" gives FOO.ZIP and "A
// .C  " gives A.C. "My File .txt" has its dot in the same ninth place but is a long name, so its
// space stays.
TEST(SynchronetLog, EveryArgumentAsTheBbsFormatsIt) {
    // A parenthesis counts as a size only when its commas group the digits by three. "(1,234
    // bytes)" is removed and leaves "A (1,2)" as the name, while "(, bytes)" is no size and makes
    // its line the one unreadable line. Paths are split at backslashes too, as WIN.ZIP shows.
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
            // In the last case " from " and the caller's name stand inside the file name. Ending
            // the name at the first " from " would give "Letters to Mary Jones", so the text after
            // the size has to decide where it ends.
            read_synchronet_day(text, december_first, found);
        });
}

// 3.17 to 3.20 write a file sent by its path into 128 bytes: a long path loses its end.
TEST(SynchronetLog, ALineTheBbsCutShortStillGivesItsTransfer) {
    // These 45 characters leave 82 of the 127 for the name and whatever part of the size still
    // fits.
    const std::string head = "downloaded from Main Files: /sbbs/files/main/";
    const std::string sized = " (2,392,114 bytes)";
    // The lengths are chosen around those 82 characters. 77 letters and ".zip" make 81, so only
    // the space before the size survives; 90 letters are cut to 82 and lose the extension; 78
    // letters and ".zip" make exactly 82 and leave nothing of the size.
    struct cut_case {
        const char* what;
        std::string name;
        std::string file;
    } cases[] = {
        {"cut in the size", std::string(77, 'a') + ".zip", std::string(77, 'a') + ".zip"},
        {"cut in the name", std::string(90, 'b') + ".zip", std::string(82, 'b')},
        {"cut right after the name", std::string(78, 'c') + ".zip", std::string(78, 'c') + ".zip"},
    };
    for (const cut_case& c : cases) {
        std::string body = head + c.name + sized;
        // 127 characters and a closing null fill the 128 bytes. Each body is longer than that
        // before the cut, the shortest being 45 + 81 + 18 = 144, so resize always shortens here
        // and never pads with nulls.
        body.resize(127);
        // A fresh source_read for each case keeps the transfers from adding up, which the size
        // check of 1 and the index 0 below rely on.
        source_read found;
        read_synchronet_day(sync_session + "D- " + body + "\r\n", december_first, found);
        // This has to stop the test on failure, because the next line reads element 0.
        ASSERT_EQ(found.transfers().size(), 1U) << c.what;
        EXPECT_EQ(found.transfers()[0].file, c.file) << c.what;
    }
    source_read found;
    // 116 letters and the 11 characters of " downloaded" make 127 again. Length alone must not
    // turn a line into a transfer: the leniency for cut lines holds only for a wording that is
    // known.
    read_synchronet_day(sync_session + "D- " + std::string(116, 'x') + " downloaded\r\n",
                        december_first, found);
    EXPECT_EQ(found.unreadable_count(), 1U) << "a line of that size in no known wording";
}

}  // namespace
}  // namespace import
