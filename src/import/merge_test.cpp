// The new log: every old line, and the source's transfers in their places by day and time.
#include "import/merge.hpp"

#include <gtest/gtest.h>

#include <string>

#include "import/readers/mystic_log.hpp"
#include "import/readers/synchronet_log.hpp"
#include "import/readers/wwiv_log.hpp"
#include "support/merged_text.hpp"

namespace import {
namespace {

using test_support::merged_text;

// Four kinds of old line are covered: timed with seconds, dated without a time, empty and undated.
// FIRST.ZIP at 00:11 must go in front of the 01:04:52 line of the same day, SAME_MINUTE.ZIP behind
// the old 23:59 line, and Y2K.ZIP between 991231 and the old 000101 line, so the two-digit year 00
// has to sort after 99.
TEST(Merge, EveryOldLineStaysAndNewTransfersLandInTheirPlaces) {
    // Lines no source gave stay where they are, undated ones after the line before them;
    // the door stops at a Ctrl-Z, so nothing after it is part of the log.
    const std::string old_log =
        "931201 01:04:52 Mary Jones           U/L BWAVE210.ZIP    346509 bytes\r\n"
        "991230 Ann D/L OLD.ZIP\n"
        "\r\n"
        "not a dated line\r\n"
        "991231 23:59 Ann D/L LATE.ZIP\r\n"
        "000101 00:05 Ann D/L LAST.ZIP"
        "\x1A"
        "991201 after the end mark\r\n";
    // Both nodes are read into the same source_read. The second one holds the oldest transfer, so
    // the order of reading cannot stand in for the order of time.
    source_read found;
    read_mystic_node(
        "Dec 31 1999 23:58 Ann logged in\n"
        "Dec 31 1999 23:59 Downloaded: SAME_MINUTE.ZIP\n"
        "Jan 01 2000 00:01 Downloaded: Y2K.ZIP\n"
        "Jan 01 2000 00:09 Downloaded: AFTER.ZIP\n",
        found);
    read_mystic_node(
        "Dec 01 1993 00:10 Bob logged in\n"
        "Dec 01 1993 00:11 Uploaded: FIRST.ZIP to Uploads\n",
        found);
    // LAST.ZIP has no line end in the old log, only the Ctrl-Z. It gains CR LF here, since
    // AFTER.ZIP would otherwise run on in the same line. OLD.ZIP keeps its bare LF, as line ends
    // already there are copied and not made uniform.
    EXPECT_EQ(merged_text(old_log, found),
              "931201 00:11 Bob U/L FIRST.ZIP\r\n"
              "931201 01:04:52 Mary Jones           U/L BWAVE210.ZIP    346509 bytes\r\n"
              "991230 Ann D/L OLD.ZIP\n"
              "\r\n"
              "not a dated line\r\n"
              "991231 23:59 Ann D/L LATE.ZIP\r\n"
              "991231 23:59 Ann D/L SAME_MINUTE.ZIP\r\n"
              "000101 00:01 Ann D/L Y2K.ZIP\r\n"
              "000101 00:05 Ann D/L LAST.ZIP\r\n"
              "000101 00:09 Ann D/L AFTER.ZIP\r\n");
}

TEST(Merge, ATransferTheLogHoldsAlreadyIsNotWrittenAgain) {
    // What a source read again gives, against an old line: held only by the line written
    // for the same day, time shown, caller, direction and file, exactly.
    struct held_case {
        const char* what;
        std::string old_line;
        std::string source;  // a Mystic node's lines after "Mary Jones logged in" at 01:00
        // True when the old line does not hold the transfer, so that the merge has to add a line
        // for it.
        bool written;
    } cases[] = {
        {"the same line", "251201 01:04 Mary Jones D/L A.ZIP",
         "Dec 01 2025 01:04 Downloaded: A.ZIP", false},
        {"the same line, spaced otherwise", "251201 01:04  Mary Jones   D/L  A.ZIP ",
         "Dec 01 2025 01:04 Downloaded: A.ZIP", false},
        {"a name in upper case", "251201 01:04 MARY JONES D/L A.ZIP",
         "Dec 01 2025 01:04 Downloaded: A.ZIP", true},
        {"a name cleaned of a character", "251201 01:04 Mary*Jones D/L A.ZIP",
         "Dec 01 2025 01:04 Downloaded: A.ZIP", true},
        {"a name with a word after it", "251201 01:04 Mary Jones SSH D/L A.ZIP",
         "Dec 01 2025 01:04 Downloaded: A.ZIP", true},
        {"a name that starts it", "251201 01:04 Mary D/L A.ZIP",
         "Dec 01 2025 01:04 Downloaded: A.ZIP", true},
        {"a file name that starts it", "251201 01:04 Mary Jones U/L how",
         "Dec 01 2025 01:04 Uploaded: how to play.txt to Games", true},
        {"a file name it starts", "251201 01:04 Mary Jones D/L README.TXT",
         "Dec 01 2025 01:04 Downloaded: README", true},
        {"a file name written whole before a caller known since",
         "251201 01:04 Mary Jones D/L FROMBOB.ZIP",
         "Dec 01 2025 01:04 Downloaded: FROMBOB.ZIP\nDec 01 2025 01:30 BOB logged in", false},
        {"a file name of the same start, not cut", "251201 01:04 Mary Jones D/L FROMBOX.ZIP",
         "Dec 01 2025 01:04 Downloaded: FROMBOB.ZIP\nDec 01 2025 01:30 BOB logged in", true},
        {"a file name padded as an older release wrote it",
         "251201 01:04 Mary Jones D/L FOO     .ZIP", "Dec 01 2025 01:04 Downloaded: FOO.ZIP",
         false},
        {"a file name an older release cut before a caller's name",
         "251201 01:04 Mary Jones D/L Letters to",
         "Dec 01 2025 01:04 Downloaded: Letters to Bob Smith.txt\n"
         "Dec 01 2025 01:30 Bob Smith logged in",
         false},
        {"a file name an older release cut before a one-word caller's name",
         "251201 01:04 Mary Jones D/L FROM",
         "Dec 01 2025 01:04 Downloaded: FROMBOB.ZIP\nDec 01 2025 01:30 BOB logged in", false},
        {"a file name that only starts it, with no caller's name after",
         "251201 01:04 Mary Jones D/L Letters to",
         "Dec 01 2025 01:04 Downloaded: Letters to Bob.txt\nDec 01 2025 01:30 Ann logged in", true},
        {"another file", "251201 01:04 Mary Jones D/L B.ZIP", "Dec 01 2025 01:04 Downloaded: A.ZIP",
         true},
        {"another direction", "251201 01:04 Mary Jones U/L A.ZIP",
         "Dec 01 2025 01:04 Downloaded: A.ZIP", true},
        {"another minute", "251201 01:05 Mary Jones D/L A.ZIP",
         "Dec 01 2025 01:04 Downloaded: A.ZIP", true},
        {"another caller", "251201 01:04 Mary Jo D/L A.ZIP", "Dec 01 2025 01:04 Downloaded: A.ZIP",
         true},
        {"another day", "251202 01:04 Mary Jones D/L A.ZIP", "Dec 01 2025 01:04 Downloaded: A.ZIP",
         true},
    };
    // In the cases with a file name cut short, the old line holds the transfer only if a known
    // caller's name follows the cut. FROM holds FROMBOB.ZIP because BOB is a caller, while
    // "Letters to" does not hold "Letters to Bob.txt" when only Ann has logged in. BOB's login at
    // 01:30 comes after the download at 01:04, so the names must be complete before any file name
    // is compared.
    for (const held_case& c : cases) {
        source_read found;
        // The login at 01:00 gives the transfers in c.source their caller; a later login in the
        // same source changes it only for the lines after it.
        read_mystic_node("Dec 01 2025 01:00 Mary Jones logged in\n" + c.source + "\n", found);
        const std::string old_log = c.old_line + "\r\n";
        const std::string log = merged_text(old_log, found);
        // Old lines are copied unchanged, so the log grows exactly when a line was added.
        EXPECT_EQ(log.size() > old_log.size(), c.written) << c.what << ": " << log;
        // The added line may land on either side of the old one. Against an old line of 01:05 or
        // of the next day, the 01:04 transfer goes in front and the log ends with the old text; in
        // the same minute it goes behind, and the log starts with it.
        EXPECT_TRUE(log.starts_with(old_log) || log.ends_with(old_log)) << c.what;
    }
}

TEST(Merge, OneOldLineHoldsOneTransfer) {
    // Three downloads of one file in a minute against two lines: one is new.
    source_read found;
    // All three come from one source text, so they are three transfers. Equal records are taken
    // for one transfer only when they come from different source files.
    read_mystic_node(
        "Dec 01 2025 01:00 Ann logged in\n"
        "Dec 01 2025 01:04 Downloaded: A.ZIP\n"
        "Dec 01 2025 01:04 Downloaded: A.ZIP\n"
        "Dec 01 2025 01:04 Downloaded: A.ZIP\n",
        found);
    // Each old line uses up one of the equal transfers: 3 - 2 leaves one to write. Treating a line
    // as holding every equal transfer would lose the third download.
    const std::string two = "251201 01:04 Ann D/L A.ZIP\r\n251201 01:04 Ann D/L A.ZIP\r\n";
    EXPECT_EQ(merged_text(two, found), two + "251201 01:04 Ann D/L A.ZIP\r\n");
}

// Three source files overlap in time, and none of them can simply be appended to another: Bob's
// first transfer comes before all of Ann's, and his second falls between her two.
TEST(Merge, OrdersAcrossNodesFilesAndYears) {
    source_read found;
    read_mystic_node(
        "Jan 01 2000 00:05 Ann logged in\n"
        "Jan 01 2000 00:07 Downloaded: A2.ZIP\n"
        "Jan 01 2000 00:09 Downloaded: A3.ZIP\n",
        found);
    // B2.ZIP shares 00:07 with Ann's A2.ZIP. The expected text puts Ann's line first, as her node
    // was read first.
    read_mystic_node(
        "Dec 31 1999 23:00 Bob logged in\n"
        "Dec 31 1999 23:01 Uploaded: B1.ZIP to Uploads\n"
        "Jan 01 2000 00:07 Uploaded: B2.ZIP to Uploads\n",
        found);
    // Synchronet's logs carry no time for a session begun the day before: it goes first.
    read_synchronet_day(
        "@  11:59p  Fri Dec 31 1999  Node 3\n++ (0003)  Cy  Logon 1 - 1\n"
        "D- downloaded C1.ZIP from X\n",
        civil_date{2000, 1, 1}, found);
    // C1.ZIP is logged under the day handed to the reader, 000101, although its session began on
    // Dec 31. Without a time it stands before the timed lines of that day but after 991231.
    EXPECT_EQ(merged_text("", found),
              "991231 23:01 Bob U/L B1.ZIP\r\n"
              "000101 Cy D/L C1.ZIP\r\n"
              "000101 00:07 Ann D/L A2.ZIP\r\n"
              "000101 00:07 Bob U/L B2.ZIP\r\n"
              "000101 00:09 Ann D/L A3.ZIP\r\n");
}

// The door would count a line for a caller whose name stands in it, even inside a file name. The
// merge therefore alters such a name: a space in it becomes an underscore, and a name of one word
// has the case of its first letter changed.
TEST(Merge, AFileNameHoldsNoNameOfACallerWhoTransferredNothing) {
    source_read found;
    // Carol Ng only logs in. Bob's login replaces her as the current caller, so the download is
    // his, yet her name still has to be broken up in his file name.
    read_mystic_node(
        "Jan 01 2000 00:05 Carol Ng logged in\n"
        "Jan 01 2000 00:06 Bob logged in\n"
        "Jan 01 2000 00:07 Downloaded: Hello Carol Ng.TXT\n",
        found);
    // Dee and Eve are known only from logins in two other kinds of log, which shows that names are
    // gathered across all sources and not per file.
    read_synchronet_day("++ (0003)  Dee                       Logon 1 - 1\n",
                        civil_date{2000, 1, 1}, found);
    read_wwiv_day("7: Eve #5 01:04:52 01/01/2000   Telnet - 1 (1)\n", civil_date{2000, 1, 1},
                  found);
    // EVE is written in upper case here while the caller is Eve. It is altered to eVE all the
    // same, so the search for names ignores case.
    read_mystic_node(
        "Jan 01 2000 00:08 Bob logged in\n"
        "Jan 01 2000 00:09 Downloaded: For Dee.TXT\n"
        "Jan 01 2000 00:10 Downloaded: For EVE.TXT\n",
        found);
    EXPECT_EQ(merged_text("", found),
              "000101 00:07 Bob D/L Hello Carol_Ng.TXT\r\n000101 00:09 Bob D/L For dee.TXT\r\n"
              "000101 00:10 Bob D/L For eVE.TXT\r\n");
}

TEST(Merge, AFileNameHoldsNoNameOfACallerOnlyTheOldLogHolds) {
    // The source has lost these callers' days, but the door still counts a line for them,
    // wherever the old log holds one.
    const std::string old_log =
        "931201 01:04:52 Old Timer            U/L BWAVE210.ZIP    346509 bytes\r\n"
        "991229 21:00 Carol Ng D/L A.ZIP\r\n"
        "991230 Dee U/L\r\n"
        "not a dated line Eve D/L\r\n"
        "000101 00:01 Fay D/L SOON_REPLACED.ZIP\r\n";
    // The source itself knows no caller but Bob; the other names to look for can come only from
    // the old log.
    source_read found;
    read_mystic_node(
        "Jan 01 2000 00:05 Bob logged in\n"
        "Jan 01 2000 00:06 Downloaded: Recipes of Carol Ng.zip\n"
        "Jan 01 2000 00:07 Downloaded: Tales of the Old Timer.txt\n"
        "Jan 01 2000 00:08 Uploaded: Photos_for_Dee.zip to Uploads\n"
        "Jan 01 2000 00:09 Downloaded: Fay_s_notes.txt\n"
        "Jan 01 2000 00:10 Downloaded: Eve_and_Carol.txt\n",
        found);
    // Dee's old line has neither time nor file, and Fay's is the last in the log, yet both names
    // count. Eve_and_Carol.txt stays as it is: Eve stands only in an undated line, and the caller
    // is Carol Ng, not Carol.
    EXPECT_EQ(merged_text(old_log, found),
              "931201 01:04:52 Old Timer            U/L BWAVE210.ZIP    346509 bytes\r\n"
              "991229 21:00 Carol Ng D/L A.ZIP\r\n"
              "991230 Dee U/L\r\n"
              "not a dated line Eve D/L\r\n"
              "000101 00:01 Fay D/L SOON_REPLACED.ZIP\r\n"
              "000101 00:06 Bob D/L Recipes of Carol_Ng.zip\r\n"
              "000101 00:07 Bob D/L Tales of the Old_Timer.txt\r\n"
              "000101 00:08 Bob U/L Photos_for_dee.zip\r\n"
              "000101 00:09 Bob D/L fay_s_notes.txt\r\n"
              "000101 00:10 Bob D/L Eve_and_Carol.txt\r\n");
}

TEST(Merge, ATransferTooLongToWriteIsCountedUnreadable) {
    source_read found;
    // The caller's name alone takes 70 characters, which leaves the whole line too long to write.
    read_mystic_node("Jan 01 2000 00:05 " + std::string(70, 'N') +
                         " logged in\n"
                         "Jan 01 2000 00:07 Downloaded: A.ZIP\n",
                     found);
    // The merge must run before the count is checked, because it is the merge that finds the line
    // too long and counts it. Nothing is written, not even a shortened line.
    EXPECT_EQ(merged_text("", found), "");
    EXPECT_EQ(found.unreadable_count(), 1U);
}

TEST(Merge, AnOldLineLongerThanAReadIsCopiedWhole) {
    // The line is a little over 3 MiB (3 << 20 is 3145728), so copying it has to carry on across
    // several reads. It has a day but no time, which places the 01:04 transfer of the same day
    // after it.
    const std::string long_line = "251201 Old U/L " + std::string(3 << 20, 'x') + "\r\n";
    source_read found;
    read_mystic_node("Dec 01 2025 01:00 Ann logged in\nDec 01 2025 01:04 Downloaded: A\n", found);
    EXPECT_EQ(test_support::merged_text(long_line, found),
              long_line + "251201 01:04 Ann D/L A\r\n");
}

}  // namespace
}  // namespace import
