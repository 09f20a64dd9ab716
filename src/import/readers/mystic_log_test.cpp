// Mystic's reader on its node logs: the files.log lines the transfers become, the lines
// counted as unreadable, and what the reading keeps of the first of them and of the days.
#include "import/readers/mystic_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/readers/reader_cases.hpp"

namespace import {
namespace {

// Cases run through check(), which gives each a new source_read, and read_mystic_node builds a new
// node_reader per call, so neither caller nor remembered date passes from one case to the next. A
// case that lists no count expects 0 unreadable lines.
TEST(MysticLog, LinesAndTheTransfersTheyGive) {
    // The 4 unreadable lines are A.ZIP, which comes before a caller is known, and the ones with
    // day 32, month "Foo" and hour 25, counted because they hold a transfer verb; "Read mail"
    // holds none and passes silently. The last case works the shortcut in date_of: two spaces
    // before 01:10 rule out reusing the remembered "Dec 01 2025 ", year 20251 must not match it
    // either, and a line that ends within or right after its date leaves nothing remembered, so
    // the next line is parsed in full.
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

// Which wordings become transfers, which are passed over and which are counted. "Uploader Joe
// logged in" starts with "Upload" and so reads as not understood, yet it opens a call because
// line() looks for the logon ending before it reports such a line.
TEST(MysticLog, EveryWordingOf110) {
    // Put before the lines of a case that needs a caller: without one, even a well-formed transfer
    // is counted as unreadable instead of added.
    const std::string logon = "Dec 01 2025 01:04 Mary Jones logged in\n";
    // "how to play.txt to Games" is split at its last " to ", which leaves "how to play.txt". The
    // 4 lines of the final case fail in different ways: an upload without " to ", an empty name,
    // and two that start with "Download" or "Upload" but match no known wording.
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

// A transfer must never be credited to the previous caller, so these cases check what sets the
// caller and what clears it.
TEST(MysticLog, EachCallIsItsOwnCallersFromItsFirstLine) {
    // The length matters: is_session_rule accepts exactly 40 dashes, and a line of 39 would leave
    // the caller before in place.
    const std::string rule(40, '-');
    // In the second case A.ZIP is orphaned by the dashes and B.ZIP by "Connect from", which drops
    // Bob although no dashes precede it; hence 2.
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

TEST(SourceRead, TheFirstLineNotUnderstoodIsKeptWithItsFile) {
    // One source_read takes both logs, so its count runs on across them.
    source_read found;
    found.reading("logs/node1.log");
    read_mystic_node(
        "Dec 01 2025 01:05 Downloaded: ORPHAN.ZIP\n"
        "Dec 01 2025 01:04 Mary Jones logged in\n"
        "Dec 01 2025 01:06 Download queue cleared\n",
        found);
    // Naming the second log must not change the file already kept with the first unreadable line.
    found.reading("logs/node2.log");
    read_mystic_node("Dec 01 2025 01:07 Upload: X.ZIP\n", found);
    // The orphaned download, the queue line and "Upload: X.ZIP" make 3.
    EXPECT_EQ(found.unreadable_count(), 3U);
    EXPECT_EQ(found.first_unreadable(), "logs/node1.log: Dec 01 2025 01:05 Downloaded: ORPHAN.ZIP");
}

// Logon lines are enough here, since line() reports the day of any line whose date and time are
// valid, before it looks at what the line says. The later date comes first, so keeping the first
// day read would fail.
TEST(SourceRead, TheFirstDayIsTheEarliestSeen) {
    source_read found;
    read_mystic_node("Jan 02 2000 10:00 Ann logged in\nDec 30 1999 10:00 Bob logged in\n", found);
    EXPECT_EQ(found.first_day(), (civil_date{1999, 12, 30}));
}

}  // namespace
}  // namespace import
