// The new log: old history in front, then the source's transfers in the order they happened.
#include "import/merge.hpp"

#include <gtest/gtest.h>

#include <string>

#include "import/mystic_log.hpp"
#include "import/synchronet_log.hpp"
#include "import/wwiv_log.hpp"

namespace import {
namespace {

TEST(Merge, KeepsOnlyTheHistoryBeforeTheSourcesFirstDay) {
    const std::string old_log =
        "931201 01:04:52 Mary Jones           U/L BWAVE210.ZIP    346509 bytes\r\n"
        "991230 Ann D/L OLD.ZIP\n"
        "\r\n"
        "not a dated line\r\n"
        "991231 Ann D/L GONE.ZIP\r\n"
        "000101 Ann D/L GONE2.ZIP\r\n"
        "991229 Ann U/L KEPT.ZIP\r\n"
        "\x1A"
        "991201 after the end mark\r\n";
    source_read found;
    read_mystic_node(
        "Dec 31 1999 23:58 Ann logged in\n"
        "Jan 01 2000 00:01 Downloaded: Y2K.ZIP\n",
        found);
    EXPECT_EQ(merged_log(old_log, found),
              "931201 01:04:52 Mary Jones           U/L BWAVE210.ZIP    346509 bytes\r\n"
              "991230 Ann D/L OLD.ZIP\r\n"
              "991229 Ann U/L KEPT.ZIP\r\n"
              "000101 00:01 Ann D/L Y2K.ZIP\r\n");
}

TEST(Merge, OnAFirstDayHeldFromATimeKeepsTheOldLinesShownBeforeIt) {
    source_read found;
    found.saw_from(civil_date{2025, 1, 10}, 23 * 60);
    transfer late;
    late.date = civil_date{2025, 1, 10};
    late.shown_minutes = 23 * 60;
    late.order_seconds = late.shown_minutes * 60;
    late.caller = "Bob";
    found.add(late);
    EXPECT_EQ(merged_log("250109 Ann D/L A.ZIP\r\n"
                         "250110 01:00 Ann D/L B.ZIP\r\n"
                         "250110 Ann D/L UNTIMED.ZIP\r\n"
                         "250110 23:00 Bob D/L\r\n",
                         found),
              "250109 Ann D/L A.ZIP\r\n250110 01:00 Ann D/L B.ZIP\r\n250110 23:00 Bob D/L\r\n");
}

TEST(Merge, ASourceWithNoDayKeepsTheWholeOldLog) {
    source_read found;
    EXPECT_EQ(merged_log("931201 a\nnot dated\r\n", found), "931201 a\r\nnot dated\r\n");
}

TEST(Merge, OrdersAcrossNodesFilesAndYears) {
    source_read found;
    read_mystic_node(
        "Jan 01 2000 00:05 Ann logged in\n"
        "Jan 01 2000 00:07 Downloaded: A2.ZIP\n"
        "Jan 01 2000 00:09 Downloaded: A3.ZIP\n",
        found);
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
    EXPECT_EQ(merged_log("", found),
              "991231 23:01 Bob U/L B1.ZIP\r\n"
              "000101 Cy D/L C1.ZIP\r\n"
              "000101 00:07 Ann D/L A2.ZIP\r\n"
              "000101 00:07 Bob U/L B2.ZIP\r\n"
              "000101 00:09 Ann D/L A3.ZIP\r\n");
}

TEST(Merge, AFileNameIsCutBeforeTheNameOfACallerWhoTransferredNothing) {
    source_read found;
    read_mystic_node(
        "Jan 01 2000 00:05 Carol Ng logged in\n"
        "Jan 01 2000 00:06 Bob logged in\n"
        "Jan 01 2000 00:07 Downloaded: Hello Carol Ng.TXT\n",
        found);
    read_synchronet_day("++ (0003)  Dee                       Logon 1 - 1\n",
                        civil_date{2000, 1, 1}, found);
    read_wwiv_day("7: Eve #5 01:04:52 01/01/2000   Telnet - 1 (1)\n", civil_date{2000, 1, 1},
                  found);
    read_mystic_node(
        "Jan 01 2000 00:08 Bob logged in\n"
        "Jan 01 2000 00:09 Downloaded: For Dee.TXT\n"
        "Jan 01 2000 00:10 Downloaded: For EVE.TXT\n",
        found);
    EXPECT_EQ(merged_log("", found),
              "000101 00:07 Bob D/L Hello \r\n000101 00:09 Bob D/L For \r\n"
              "000101 00:10 Bob D/L For \r\n");
}

TEST(Merge, AFileNameIsCutBeforeTheNameOfACallerOnlyTheOldLogHolds) {
    // The source has lost these callers' days, but the door still counts a line for them. A
    // line the source replaces names no one: a second run then writes what the first wrote.
    const std::string old_log =
        "931201 01:04:52 Old Timer            U/L BWAVE210.ZIP    346509 bytes\r\n"
        "991229 21:00 Carol Ng D/L A.ZIP\r\n"
        "991230 Dee U/L\r\n"
        "not a dated line Eve D/L\r\n"
        "000101 00:01 Fay D/L SOON_REPLACED.ZIP\r\n";
    source_read found;
    read_mystic_node(
        "Jan 01 2000 00:05 Bob logged in\n"
        "Jan 01 2000 00:06 Downloaded: Recipes of Carol Ng.zip\n"
        "Jan 01 2000 00:07 Downloaded: Tales of the Old Timer.txt\n"
        "Jan 01 2000 00:08 Uploaded: Photos_for_Dee.zip to Uploads\n"
        "Jan 01 2000 00:09 Downloaded: Fay_s_notes.txt\n"
        "Jan 01 2000 00:10 Downloaded: Eve_and_Carol.txt\n",
        found);
    EXPECT_EQ(merged_log(old_log, found),
              "931201 01:04:52 Old Timer            U/L BWAVE210.ZIP    346509 bytes\r\n"
              "991229 21:00 Carol Ng D/L A.ZIP\r\n"
              "991230 Dee U/L\r\n"
              "000101 00:06 Bob D/L Recipes of \r\n"
              "000101 00:07 Bob D/L Tales of the \r\n"
              "000101 00:08 Bob U/L Photos_for_\r\n"
              "000101 00:09 Bob D/L Fay_s_notes.txt\r\n"
              "000101 00:10 Bob D/L Eve_and_Carol.txt\r\n");
}

TEST(Merge, ATransferTooLongToWriteIsCountedUnreadable) {
    source_read found;
    read_mystic_node("Jan 01 2000 00:05 " + std::string(70, 'N') +
                         " logged in\n"
                         "Jan 01 2000 00:07 Downloaded: A.ZIP\n",
                     found);
    EXPECT_EQ(merged_log("", found), "");
    EXPECT_EQ(found.unreadable_count(), 1U);
}

}  // namespace
}  // namespace import
