// The built xferbar-import on each BBS's logs, then the built door on the log it wrote: the
// whole log and the door's whole report compared byte for byte with what the fixture holds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/run_import.hpp"
#include "support/run_program.hpp"
#include "support/run_sql.hpp"

namespace {

using test_support::run_import;
using test_support::run_result;
using test_support::run_xferbar;
using test_support::temp_dir;

// The tests fill this by position, as in {11, 7, 4, 7, 4, 3}, so the order of the fields is part
// of each call: reordering them would shift the numbers without a compile error. Nothing checks
// that the totals agree; each caller has to pass 11 = 7 + 4 and 7 = 4 + 3 itself.
struct report {
    int total, down, up, user_total, user_down, user_up;
};

// Builds the expected screen as raw bytes, from the ANSI clear-screen and cursor-home codes to the
// last CRLF, so one changed space in the door's output fails the comparison. The dates go in as
// given: callers write them as MM/DD/YY, so a log whose first line starts with 931201 needs
// "12/01/93" as its start.
std::string text_report(const report& r, const std::string& start, const std::string& end) {
    return "\x1B[2J\x1B[1;1H"
           "Total Transfers = " +
           std::to_string(r.total) + "\r\nTotal Downloads = " + std::to_string(r.down) +
           "\r\nTotal Uploads   = " + std::to_string(r.up) +
           "\r\n\r\nYour Transfers = " + std::to_string(r.user_total) +
           "\r\nYour Downloads = " + std::to_string(r.user_down) +
           "\r\nYour Uploads   = " + std::to_string(r.user_up) + "\r\n\r\nFor period beginning " +
           start + ", and ending " + end + "\r\n";
}

// Binary mode keeps each CR and LF as stored, which the byte-for-byte comparisons need. A file
// that cannot be opened gives an empty string and no error, so a missing log shows up as a
// mismatch against the expected text.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists one level only, hidden files included, so a leftover beside the log is seen. A directory
// that does not exist makes the iterator throw.
std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives entries in no fixed order, so the names are sorted before tests
    // compare them with a list. A dot sorts below the letters, which is why
    // .files.log.import-state comes first in the expected lists.
    std::sort(names.begin(), names.end());
    return names;
}

// A BBS directory with the source's logs under `logs` and an older files.log beside them.
class bbs {
  public:
    // The path in `logs` may have several parts, such as data/logs, so create_directories makes
    // the parents too. files.log is written even when `old_log` is empty, so a test that wants no
    // log, or a link in its place, must remove the file first.
    bbs(const std::string& logs, const std::string& old_log) : logs_(logs) {
        std::filesystem::create_directories(dir_.path() / logs);
        dir_.write_file("files.log", old_log);
    }
    // Const because only the disk changes. The name matters as much as the text: the importer
    // picks its sources by file name, and for some formats the name also gives the day.
    void log(const std::string& name, const std::string& text) const {
        dir_.write_file(logs_ + "/" + name, text);
    }
    std::filesystem::path path() const { return dir_.path(); }
    // Source and log are passed as relative paths together with the board's directory, so the
    // messages on stderr read data/logs/123099.log and can be compared without knowing the
    // temporary directory's name.
    run_result import(const std::string& format) const {
        return run_import({format, logs_, "files.log"}, dir_.path());
    }
    std::string files_log() const { return read_file(dir_.path() / "files.log"); }
    // Returns what the door printed and drops its exit status, so a failed run shows only as a
    // wrong report. The name is one argument with underscores for spaces: Mary_Jones gets the
    // counts of the lines holding Mary Jones.
    std::string door(const std::string& caller) const {
        return run_xferbar({"n", caller, "."}, dir_.path()).out;
    }

  private:
    temp_dir dir_;
    std::string logs_;
};

// The first line of the report on stderr when exactly one line was refused. For the formats read
// from text logs a second line follows, quoting the file and the line; the database format prints
// this one alone.
const std::string unreadable_one =
    "xferbar-import: 1 line looked like a transfer but could not be read\n";

// The old log mixes padded lines with sizes, a line without a time and plain lines. All four must
// come through unchanged, and the door must count them along with the new ones. The upload of
// 991230 22:15 is in both the old log and the Synchronet log and must appear once in the result.
TEST(ImportRun, SynchronetLogsAcrossTheYear2000) {
    const bbs b("data/logs",
                "931201 01:04:52 Mary Jones           U/L BWAVE210.ZIP    346509 bytes\r\n"
                "931202 14:10:00 Bob Smith            D/L PKZ204G.EXE     202574 bytes\r\n"
                "991229 Mary Jones D/L KEPT.ZIP\r\n"
                "991230 22:15 Mary Jones U/L BWAVE210.ZIP\r\n");
    // ORPHAN.ZIP comes before any ++ line, so there is no caller to give it to and it becomes the
    // one unreadable line. The QWK packet is not a file transfer: it is left out without a
    // message. Bob's line repeats his name before the verb, and the name must not end up in the
    // file name.
    b.log("123099.log",
          "D- downloaded ORPHAN.ZIP from Main Files\r\n"
          "@  10:15p  Thu Dec 30 1999            Node   1\r\n"
          "++ (0001)  Mary Jones                 Logon 12 - 1\r\n"
          "U+ uploaded BWAVE210.ZIP (346509 bytes) to Main Uploads\r\n"
          "D- downloaded QWK packet\r\n"
          "D- downloaded SBBS320.ZIP (1203456 bytes) from Main Synchronet\r\n"
          "-  Logoff\r\n"
          "@  10:20p  Thu Dec 30 1999            Node   2\r\n"
          "++ (0002)  Bob Smith                  Logon 7 - 2\r\n"
          "D- Bob Smith downloaded TETRIS.ZIP from Games Arcade\r\n");
    // The long name checks the cut of a line to 78 characters before its CRLF: the date, time,
    // caller and D/L take 28, which leaves 50 for the file name, ending in "buil". The REP packet
    // is skipped like the QWK packet above.
    b.log("123199.log",
          "@  09:05a  Fri Dec 31 1999            Node   1\r\n"
          "++ (0001)  Mary Jones                 Logon 13 - 1\r\n"
          "D- downloaded Y2K_Compliance_Report_for_every_system_in_the_building_1999_v2.txt "
          "(5 bytes) from Main Docs\r\n"
          "D- downloaded Y2KFIX.ZIP from Main Utilities\r\n"
          "@  11:00a  Fri Dec 31 1999            Node   2\r\n"
          "++ (0002)  Bob Smith                  Logon 8 - 2\r\n"
          "U+ Uploaded REP packet\r\n"
          "U+ uploaded PARTY.GIF to Main Uploads\r\n");
    // The first call here began at 11:58p the day before, so its header does not tell when the
    // download was made on the new day. The expected line takes the day from the log's name and
    // has no time: 000101 Bob Smith. The second header is of the same day, and 12:30a becomes
    // 00:30.
    b.log("010100.log",
          "@  11:58p  Fri Dec 31 1999            Node   2\r\n"
          "++ (0002)  Bob Smith                  Logon 9 - 2\r\n"
          "D- downloaded FIREWORKS.ZIP (1000 bytes) from Main Fun\r\n"
          "@  12:30a  Sat Jan 01 2000            Node   1\r\n"
          "++ (0001)  Mary Jones                 Logon 14 - 1\r\n"
          "U+ uploaded HAPPY2000.ZIP (2000 bytes) to Main Uploads\r\n");
    // Looks like an upload but sits in a file not named MMDDYY.log, so it must be neither imported
    // nor counted as unreadable.
    b.log("notes.txt", "U+ uploaded NOT_A_LOG.ZIP to X\r\n");

    // An unreadable line does not fail the import: the status stays 0, stdout stays empty and the
    // refused line is told on stderr.
    const run_result run = b.import("synchronet");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, unreadable_one +
                           "xferbar-import: the first: data/logs/123099.log: D- downloaded "
                           "ORPHAN.ZIP from Main Files\n");
    // The order is by date and not by file name: 010100.log sorts before 123099.log as text, and
    // 000101 sorts before 991231, yet the lines of 2000 must come last.
    EXPECT_EQ(b.files_log(),
              "931201 01:04:52 Mary Jones           U/L BWAVE210.ZIP    346509 bytes\r\n"
              "931202 14:10:00 Bob Smith            D/L PKZ204G.EXE     202574 bytes\r\n"
              "991229 Mary Jones D/L KEPT.ZIP\r\n"
              "991230 22:15 Mary Jones U/L BWAVE210.ZIP\r\n"
              "991230 22:15 Mary Jones D/L SBBS320.ZIP\r\n"
              "991230 22:20 Bob Smith D/L TETRIS.ZIP\r\n"
              "991231 09:05 Mary Jones D/L Y2K_Compliance_Report_for_every_system_in_the_buil\r\n"
              "991231 09:05 Mary Jones D/L Y2KFIX.ZIP\r\n"
              "991231 11:00 Bob Smith U/L PARTY.GIF\r\n"
              "000101 Bob Smith D/L FIREWORKS.ZIP\r\n"
              "000101 00:30 Mary Jones U/L HAPPY2000.ZIP\r\n");
    // Mary's 7 are the uploads BWAVE210.ZIP (1993 and 1999) and HAPPY2000.ZIP, and the downloads
    // KEPT.ZIP, SBBS320.ZIP and the two Y2K files. The period runs from the first line's date to
    // the last line's, so it ends in 01/01/00 though 00 is less than 93.
    EXPECT_EQ(b.door("Mary_Jones"), text_report({11, 7, 4, 7, 4, 3}, "12/01/93", "01/01/00"));
    EXPECT_EQ(b.door("Bob_Smith"), text_report({11, 7, 4, 4, 3, 1}, "12/01/93", "01/01/00"));
    // The import leaves its state file beside the log and nothing else, so a temporary log that
    // was not renamed or removed would fail here.
    EXPECT_EQ(names_in(b.path()),
              (std::vector<std::string>{".files.log.import-state", "data", "files.log"}));
}

TEST(ImportRun, WwivLogsAcrossTheYear2000) {
    const bbs b("gfiles", "931201 01:04:52 Mary Jones           U/L OLD.ZIP\r\n");
    // WWIV writes the time on the call's header and not on the transfers, so each transfer in a
    // call gets the header's time, here 09:00 for both of Mary's files. The messages she read are
    // no transfer and are passed over in silence.
    b.log("991231.log",
          "1001: Mary Jones #5 09:00:00 12/31/1999   Telnet - 1 (1)\r\n"
          "   + 'BWAVE210.ZIP' uploaded on Uploads (3450 cps)\r\n"
          "   Downloaded 'SBBS320.ZIP' (5200 cps).\r\n"
          "   Read 2 messages\r\n"
          "1002: Bob Smith #7 23:50:10 12/31/1999   Telnet - 2 (2)\r\n"
          "   Downloaded 'FIREWORKS.ZIP' (100 cps).\r\n");
    // Bob's call began at 23:59:30 on the day before this log's day, so his download gets the
    // log's date and no time. Without the time the line has room for 57 characters of the file
    // name: 21 + 57 = 78.
    b.log("000101.log",
          "1003: Bob Smith #7 23:59:30 12/31/1999   Telnet - 2 (2)\r\n"
          "   Downloaded 'A_very_long_file_name_of_sixty_something_characters_for_new_year.zip' "
          "(1 cps).\r\n"
          "1004: Mary Jones #5 00:20:00 01/01/2000   Telnet - 1 (1)\r\n"
          "   + 'HAPPY2000.ZIP' uploaded on Uploads (1 cps)\r\n");

    const run_result run = b.import("wwiv");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // WWIV gives the door its callers' names in upper case, as it keeps them.
    EXPECT_EQ(b.files_log(),
              "931201 01:04:52 Mary Jones           U/L OLD.ZIP\r\n"
              "991231 09:00 MARY JONES U/L BWAVE210.ZIP\r\n"
              "991231 09:00 MARY JONES D/L SBBS320.ZIP\r\n"
              "991231 23:50 BOB SMITH D/L FIREWORKS.ZIP\r\n"
              "000101 BOB SMITH D/L A_very_long_file_name_of_sixty_something_characters_for_n\r\n"
              "000101 00:20 MARY JONES U/L HAPPY2000.ZIP\r\n");
    // The old line spells the caller Mary Jones, and the door's match is case-sensitive, so that
    // upload counts in the totals (6, with 3 up) but not among the 3 transfers of MARY JONES.
    EXPECT_EQ(b.door("MARY_JONES"), text_report({6, 3, 3, 3, 1, 2}, "12/01/93", "01/01/00"));
    EXPECT_EQ(b.door("BOB_SMITH"), text_report({6, 3, 3, 2, 2, 0}, "12/01/93", "01/01/00"));
}

// Mystic stamps each line with its own time, so a call that runs past midnight needs no guess:
// Carol's upload is written at 00:05 on the new day, under the name from her login on the day
// before.
TEST(ImportRun, MysticNodeLogsAcrossTheYear2000) {
    const bbs b("logs",
                "931201 01:04:52 Mary Jones U/L OLD.ZIP\r\n"
                "991230 22:05 Mary Jones U/L BWAVE210.ZIP\r\n");
    b.log("node1.log",
          "Dec 30 1999 22:00 Mary Jones logged in\r\n"
          "Dec 30 1999 22:05 Uploaded: BWAVE210.ZIP to Uploads\r\n"
          "Dec 30 1999 22:30 Mary Jones logged off\r\n"
          "Dec 31 1999 23:50 Carol Ng logged in\r\n"
          "Dec 31 1999 23:55 Downloaded: COUNTDOWN.ZIP\r\n"
          "Jan 01 2000 00:05 Uploaded: "
          "Minutes_of_the_millennium_committee_meeting_held_on_new_years_day.doc to Uploads\r\n");
    // This node's transfers fall between those of node1, so the result must be merged by time:
    // 23:55 from node1, 23:57 and 00:01 from here, then 00:05 from node1. "Jam" is no month, so
    // that line has no date and is the unreadable one, though its caller is known.
    b.log("node2.log",
          "Dec 31 1999 23:56 Mary Jones logged in\r\n"
          "Dec 31 1999 23:57 Downloaded: FIREWORKS.ZIP\r\n"
          "Jan 01 2000 00:01 Downloaded: AULDLANG.MID\r\n"
          "Jan 01 2000 00:02 Read 3 messages\r\n"
          "Jam 01 2000 00:03 Downloaded: BAD.ZIP\r\n");
    // The name does not match node*.log, so this line must not appear in the result or raise the
    // count of unreadable lines.
    b.log("errors.log", "Dec 31 1999 23:57 Downloaded: NOT_A_NODE.ZIP\r\n");

    const run_result run = b.import("mystic");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, unreadable_one +
                           "xferbar-import: the first: logs/node2.log: Jam 01 2000 00:03 "
                           "Downloaded: BAD.ZIP\n");
    EXPECT_EQ(b.files_log(),
              "931201 01:04:52 Mary Jones U/L OLD.ZIP\r\n"
              "991230 22:05 Mary Jones U/L BWAVE210.ZIP\r\n"
              "991231 23:55 Carol Ng D/L COUNTDOWN.ZIP\r\n"
              "991231 23:57 Mary Jones D/L FIREWORKS.ZIP\r\n"
              "000101 00:01 Mary Jones D/L AULDLANG.MID\r\n"
              "000101 00:05 Carol Ng U/L Minutes_of_the_millennium_committee_meeting_held_on_\r\n");
    EXPECT_EQ(b.door("Mary_Jones"), text_report({6, 3, 3, 4, 2, 2}, "12/01/93", "01/01/00"));
    EXPECT_EQ(b.door("Carol_Ng"), text_report({6, 3, 3, 2, 1, 1}, "12/01/93", "01/01/00"));
}

using test_support::run_sql;

// ENiGMA's event log holds counts per session and no file names, so a count of 3 must become three
// lines that end after U/L. The door counts lines, so this keeps its totals right.
TEST(ImportRun, EnigmaSessionCountsAcrossTheYear2000) {
    const bbs b("db",
                "931201 01:04:52 Mary Jones U/L OLD.ZIP\r\n"
                "991228 Bob Smith D/L KEPT.ZIP\r\n"
                "991229 Bob Smith D/L HISTORY.ZIP\r\n");
    run_sql(b.path() / "db/user.sqlite3",
            "CREATE TABLE user (id INTEGER PRIMARY KEY, user_name VARCHAR NOT NULL);"
            "INSERT INTO user VALUES (1, 'Mary Jones'), (2, 'Bob Smith');");
    // The rows cover the edges: login_count is no transfer, a dl_files of 0 writes no line, a
    // count given as text ('2') works like a number, and user 9 has no row in the user table,
    // which makes that row the unreadable one. The clock time is taken as written, so 23:59 with
    // its -05:00 offset stays on 991231.
    run_sql(b.path() / "db/system.sqlite3",
            "CREATE TABLE user_event_log (id INTEGER PRIMARY KEY, timestamp DATETIME NOT NULL,"
            " user_id INTEGER NOT NULL, session_id VARCHAR NOT NULL, log_name VARCHAR NOT NULL,"
            " log_value VARCHAR NOT NULL);"
            "INSERT INTO user_event_log (timestamp, user_id, session_id, log_name, log_value)"
            " VALUES"
            " ('1999-12-29T08:00:00.000-05:00', 2, 's0', 'login_count', 1),"
            " ('1999-12-30T22:15:03.000-05:00', 1, 's1', 'ul_files', 3),"
            " ('1999-12-30T22:15:03.000-05:00', 1, 's1', 'dl_files', '2'),"
            " ('1999-12-31T23:59:00.000-05:00', 2, 's2', 'dl_files', 1),"
            " ('2000-01-01T00:10:00.000-05:00', 2, 's3', 'ul_files', 1),"
            " ('2000-01-01T00:10:00.000-05:00', 2, 's3', 'dl_files', 0),"
            " ('2000-01-01T00:12:00.000-05:00', 9, 's4', 'dl_files', 1);");

    const run_result run = b.import("enigma");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, unreadable_one);
    EXPECT_EQ(b.files_log(),
              "931201 01:04:52 Mary Jones U/L OLD.ZIP\r\n"
              "991228 Bob Smith D/L KEPT.ZIP\r\n"
              "991229 Bob Smith D/L HISTORY.ZIP\r\n"
              "991230 22:15 Mary Jones U/L\r\n"
              "991230 22:15 Mary Jones U/L\r\n"
              "991230 22:15 Mary Jones U/L\r\n"
              "991230 22:15 Mary Jones D/L\r\n"
              "991230 22:15 Mary Jones D/L\r\n"
              "991231 23:59 Bob Smith D/L\r\n"
              "000101 00:10 Bob Smith U/L\r\n");
    // Mary's 6 are OLD.ZIP and the five lines made from her two rows, 3 up and 2 down. Bob's zero
    // row adds nothing, which leaves him at 3 down and 1 up.
    EXPECT_EQ(b.door("Mary_Jones"), text_report({10, 5, 5, 6, 2, 4}, "12/01/93", "01/01/00"));
    EXPECT_EQ(b.door("Bob_Smith"), text_report({10, 5, 5, 4, 3, 1}, "12/01/93", "01/01/00"));
}

TEST(ImportRun, TheNewLogKeepsTheOldOnesModeAndLeavesNothingBeside) {
    const bbs b("logs", "931201 Mary Jones U/L OLD.ZIP\r\n");
    // 0640 differs from the 0644 a new log gets, so the check below can tell a kept mode from a
    // default one. ASSERT stops the test here if the mode could not be set.
    ASSERT_EQ(chmod((b.path() / "files.log").c_str(), 0640), 0);
    b.log("node1.log", "Dec 31 1999 23:50 Carol Ng logged in\nDec 31 1999 23:55 Downloaded: A\n");
    EXPECT_EQ(b.import("mystic").status, 0);
    // The keyword struct is needed, because the function stat hides the type of the same name.
    struct stat status {};
    ASSERT_EQ(stat((b.path() / "files.log").c_str(), &status), 0);
    // The mask drops the file-type bits from st_mode and keeps the permissions with the setuid,
    // setgid and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640U);
    EXPECT_EQ(b.files_log(), "931201 Mary Jones U/L OLD.ZIP\r\n991231 23:55 Carol Ng D/L A\r\n");
    EXPECT_EQ(names_in(b.path()),
              (std::vector<std::string>{".files.log.import-state", "files.log", "logs"}));

    // A new log gets 0644, whatever the umask.
    std::filesystem::remove(b.path() / "files.log");
    // The importer inherits this mask as a child process. With 077 a file merely created with 0644
    // would end up as 0600, so the check fails unless the mode is set explicitly.
    const mode_t old_mask = umask(077);
    // EXPECT and not ASSERT: an ASSERT would return from the test on failure and leave the mask of
    // 077 in force for the tests that run after it.
    EXPECT_EQ(b.import("mystic").status, 0);
    umask(old_mask);
    ASSERT_EQ(stat((b.path() / "files.log").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644U);
}

TEST(ImportRun, ALinkToTheLogStaysAndTheLogBehindItIsReplaced) {
    const bbs b("logs", "");
    // The constructor has already written a plain files.log, and create_symlink fails if the name
    // is taken.
    std::filesystem::remove(b.path() / "files.log");
    std::filesystem::create_directory(b.path() / "real");
    // The stream is a temporary, so it is closed and its bytes are written out at the end of this
    // statement, before the importer reads the file.
    std::ofstream(b.path() / "real/files.log", std::ios::binary) << "931201 Ann U/L OLD.ZIP\r\n";
    // The target is relative to the directory holding the link, not to the test's working
    // directory.
    std::filesystem::create_symlink("real/files.log", b.path() / "files.log");
    b.log("node1.log", "Dec 31 1999 23:50 Ann logged in\nDec 31 1999 23:55 Downloaded: A\n");
    EXPECT_EQ(b.import("mystic").status, 0);
    // is_symlink looks at the link itself. Renaming a new log onto this path would have put a
    // plain file in the link's place.
    EXPECT_TRUE(std::filesystem::is_symlink(b.path() / "files.log"));
    EXPECT_EQ(read_file(b.path() / "real/files.log"),
              "931201 Ann U/L OLD.ZIP\r\n991231 23:55 Ann D/L A\r\n");
    // The state file belongs beside the real log, not beside the link, and no temporary file may
    // stay there either.
    EXPECT_EQ(names_in(b.path() / "real"),
              (std::vector<std::string>{".files.log.import-state", "files.log"}));
}

TEST(ImportRun, FailuresSayOneLineAndLeaveTheLogAsItWas) {
    const std::string old_log = "931201 Mary Jones U/L OLD.ZIP\r\n";
    const temp_dir dir;
    dir.write_file("files.log", old_log);
    std::filesystem::create_directory(dir.path() / "empty");
    // One row per failure. The rows share one directory, so each run must leave it as found, or
    // the rows after it start from a changed state.
    struct failure {
        std::vector<std::string> args;
        // 2 stands for a command line that is wrong in itself (count of arguments, option, format)
        // and 1 for a run that failed on the files it was given.
        int status;
        std::string err;
    } failures[] = {
        {{},
         2,
         "xferbar-import: expected 3 arguments, got 0 (usage: xferbar-import FORMAT SOURCE "
         "FILES_LOG; see --help)\n"},
        {{"mystic", "empty"},
         2,
         "xferbar-import: expected 3 arguments, got 2 (usage: xferbar-import FORMAT SOURCE "
         "FILES_LOG; see --help)\n"},
        {{"mystic", "empty", "files.log", "x"},
         2,
         "xferbar-import: expected 3 arguments, got 4 (usage: xferbar-import FORMAT SOURCE "
         "FILES_LOG; see --help)\n"},
        {{"--verbose", "mystic", "empty", "files.log"},
         2,
         "xferbar-import: unknown option '--verbose' (usage: xferbar-import FORMAT SOURCE "
         "FILES_LOG; see --help)\n"},
        {{"maximus", "empty", "files.log"},
         2,
         "xferbar-import: unknown format 'maximus': synchronet, wwiv, mystic or enigma (usage: "
         "xferbar-import FORMAT SOURCE FILES_LOG; see --help)\n"},
        {{"synchronet", "missing", "files.log"},
         1,
         "xferbar-import: cannot read the directory missing: No such file or directory\n"},
        {{"wwiv", "files.log", "files.log"},
         1,
         "xferbar-import: cannot read the directory files.log: Not a directory\n"},
        {{"enigma", "empty", "files.log"},
         1,
         "xferbar-import: cannot read empty/user.sqlite3: cannot open it: unable to open "
         "database file\n"},
        {{"mystic", "empty", "no/such/dir/files.log"},
         1,
         "xferbar-import: cannot create a new log beside no/such/dir/files.log: No such file "
         "or directory\n"},
        {{"mystic", "empty", "empty"},
         1,
         "xferbar-import: cannot replace empty: Invalid argument\n"},
    };
    for (const failure& f : failures) {
        const run_result run = run_import(f.args, dir.path());
        // The expected message is printed on a mismatch, as it is what tells which row of the
        // table failed.
        EXPECT_EQ(run.status, f.status) << f.err;
        EXPECT_EQ(run.err, f.err);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(read_file(dir.path() / "files.log"), old_log);
        // Neither a state file nor a half-written log may be left behind, even in the rows that
        // fail only when the new log is created or put in place.
        EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"empty", "files.log"}));
    }
}

TEST(ImportRun, HelpAndVersion) {
    const temp_dir dir;
    const run_result version = run_import({"--version"}, dir.path());
    // XFERBAR_VERSION is joined to the text around it by the compiler, so the build must define it
    // as a quoted string.
    EXPECT_EQ(version.out, "xferbar-import " XFERBAR_VERSION "\r\n");
    EXPECT_EQ(version.status, 0);
    const run_result help = run_import({"--help"}, dir.path());
    EXPECT_TRUE(help.out.starts_with("Usage: xferbar-import FORMAT SOURCE FILES_LOG\r\n"));
    // The formats' lines, their names in one column and the descriptions in the next.
    EXPECT_NE(
        help.out.find(
            "\r\nFORMAT and SOURCE:\r\n"
            "  synchronet  Synchronet's data/logs directory (every MMDDYY.log)\r\n"
            "  wwiv        WWIV 5's gfiles directory (every YYMMDD.log)\r\n"
            "  mystic      Mystic's logs directory (every node*.log, in Mystic 1.10's form)\r\n"
            "  enigma      ENiGMA's db directory (system.sqlite3, user.sqlite3; read-only)\r\n"
            "\r\nOptions:\r\n"),
        std::string::npos)
        << help.out;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.status, 0);
}

// DOOR32.SYS as the BBS writes it for a native door, naming the caller on line 7 as it names
// them to every door.
std::string door32_sys(const std::string& caller, const std::string& line_end) {
    const std::vector<std::string> lines = {"0",    "-1", "38400", "Cool BBS", "5", caller,
                                            caller, "50", "60",    "1",        "1"};
    std::string bytes;
    for (const std::string& line : lines) {
        // The line end is the test's choice, as drop files come with LF or CRLF; a CR left on the
        // name would make it match no line in the log.
        bytes += line + line_end;
    }
    return bytes;
}

// The door's text report for the caller that `door32` names, as the BBS starts it.
std::string door_by_drop_file(const bbs& b, const std::string& door32) {
    // Succeeds when the directory is there already, so a test can call this again for another
    // caller; opening the stream then truncates the old drop file.
    std::filesystem::create_directories(b.path() / "node1");
    std::ofstream(b.path() / "node1/DOOR32.SYS", std::ios::binary) << door32;
    // No caller is passed on the command line: the name can come only from the drop file, spaces
    // and all.
    return run_xferbar({"--dropfile=node1/DOOR32.SYS", "n", "."}, b.path()).out;
}

TEST(ImportRun, SynchronetWordingsOfSeveralReleasesCountForTheDropFilesCaller) {
    const bbs b("data/logs", "");
    b.log("113025.log",
          "@  11:00p  Sun Nov 30 2025            Node   1\n"
          "++ (0001)  Mary Jones                 Logon 1230 - 1\n"
          "D- downloaded OLD.ZIP from Main Files\n"
          "U+ Mary Jones uploaded OLDER.ZIP to Main Uploads\n");
    // DOOM (1993) SHAREWARE.ZIP has parentheses of its own, so only the size in bytes may be cut
    // off. An attachment keeps the last part of its path. The attempted download did not happen
    // and is skipped in silence. The 25-letter name fills its column, and the SFTP and Fast-Logon
    // headers must start a call just as Logon does.
    b.log("120125.log",
          "@  01:04a  Mon Dec 01 2025            Node   1\n"
          "++ (0001)  Mary Jones                 Logon 1234 - 1\n"
          "U+ uploaded BWAVE210.ZIP (346509 bytes) to Main Uploads\n"
          "D- downloaded DOOM (1993) SHAREWARE.ZIP (2392114 bytes) from Main Games\n"
          "D- downloaded attachment: /sbbs/data/file/0001.att/NOTES.TXT (120 bytes)\n"
          "D- downloaded QWK packet\n"
          "D! attempted to download file: /sbbs/files/main/GONE.ZIP\n"
          "-  Logoff\n"
          "@  01:10a  Mon Dec 01 2025            Node   2\n"
          "++ (0002)  Abcdefghijklmnopqrstuvwxy  SFTP Logon\n"
          "U+ uploaded how to play.txt (77 bytes) to Main Games\n"
          "D- downloaded SBBS320.ZIP (1203456 bytes) from Main Synchronet\n"
          "@  02:00a  Mon Dec 01 2025            Node   1\n"
          "++ (0003)  Ann Lee                    Fast-Logon 1236 - 1\n"
          "D- downloaded TRACKS.ZIP (5 bytes) from Main Music\n"
          "D- downloaded TRACKS2.ZIP by carrier pigeon\n");

    const run_result run = b.import("synchronet");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, unreadable_one +
                           "xferbar-import: the first: data/logs/120125.log: D- downloaded "
                           "TRACKS2.ZIP by carrier pigeon\n");
    EXPECT_EQ(b.files_log(),
              "251130 23:00 Mary Jones D/L OLD.ZIP\r\n"
              "251130 23:00 Mary Jones U/L OLDER.ZIP\r\n"
              "251201 01:04 Mary Jones U/L BWAVE210.ZIP\r\n"
              "251201 01:04 Mary Jones D/L DOOM (1993) SHAREWARE.ZIP\r\n"
              "251201 01:04 Mary Jones D/L NOTES.TXT\r\n"
              "251201 01:10 Abcdefghijklmnopqrstuvwxy U/L how to play.txt\r\n"
              "251201 01:10 Abcdefghijklmnopqrstuvwxy D/L SBBS320.ZIP\r\n"
              "251201 02:00 Ann Lee D/L TRACKS.ZIP\r\n");
    const std::string from = "11/30/25";
    const std::string to = "12/01/25";
    EXPECT_EQ(door_by_drop_file(b, door32_sys("Mary Jones", "\n")),
              text_report({8, 5, 3, 5, 3, 2}, from, to));
    EXPECT_EQ(door_by_drop_file(b, door32_sys("Abcdefghijklmnopqrstuvwxy", "\n")),
              text_report({8, 5, 3, 2, 1, 1}, from, to));
    EXPECT_EQ(door_by_drop_file(b, door32_sys("Ann Lee", "\n")),
              text_report({8, 5, 3, 1, 1, 0}, from, to));
}

TEST(ImportRun, WwivCallersCountUnderTheUpperCaseNamesOfItsDropFiles) {
    const bbs b("gfiles", "");
    // Names may stand in double or single quotes, and an attached file has none, so its sentence's
    // final full stop must be dropped from PIC.GIF. The post, the tried download and the e-mail
    // are not transfers. A plain download without quotes matches no known form and is the
    // unreadable line.
    b.log("251201.log",
          "\n"
          "1234: Mary Jones #5 01:04:52 12/01/2025   Telnet - 1 (1)\n"
          "\n"
          "   + \"BWAVE210.ZIP\" uploaded on Uploads\n"
          "   + 'BATCH.ZIP' uploaded on Uploads (3450 cps)\n"
          "   + 'Hello all' posted on General\n"
          "   Downloaded 'SBBS320.ZIP' (5200 cps).\n"
          "   Downloaded \"WWIV50.ZIP\" (100 cps)\n"
          "   Downloaded 2k of attached file PIC.GIF.\n"
          "   Tried D/L \"BIG.ZIP\" 45.00%\n"
          "   Downloaded E-mail\n"
          "\n"
          "1235: Bob O'neil-Smith #7 02:00:00 12/01/2025   Telnet - 2 (2)\n"
          "\n"
          "   + \"hello.txt\" uploaded on Miscellaneous\n"
          "   Downloaded X.ZIP\n");

    const run_result run = b.import("wwiv");
    EXPECT_EQ(run.status, 0);
    // The refused line is quoted with its own indent of three spaces, hence four after the colon.
    EXPECT_EQ(run.err, unreadable_one +
                           "xferbar-import: the first: gfiles/251201.log:    Downloaded X.ZIP\n");
    EXPECT_EQ(b.files_log(),
              "251201 01:04 MARY JONES U/L BWAVE210.ZIP\r\n"
              "251201 01:04 MARY JONES U/L BATCH.ZIP\r\n"
              "251201 01:04 MARY JONES D/L SBBS320.ZIP\r\n"
              "251201 01:04 MARY JONES D/L WWIV50.ZIP\r\n"
              "251201 01:04 MARY JONES D/L PIC.GIF\r\n"
              "251201 02:00 BOB O'NEIL-SMITH U/L hello.txt\r\n");
    const std::string day = "12/01/25";
    EXPECT_EQ(door_by_drop_file(b, door32_sys("MARY JONES", "\n")),
              text_report({6, 3, 3, 5, 3, 2}, day, day));
    EXPECT_EQ(door_by_drop_file(b, door32_sys("BOB O'NEIL-SMITH", "\n")),
              text_report({6, 3, 3, 1, 0, 1}, day, day));
}

TEST(ImportRun, MysticBatchDownloadsCountAndACallersUploadMarkerIsDisarmed) {
    const bbs b("logs", "");
    // Batch downloads say Download: where single ones say Downloaded:, and a file taken out of an
    // archive counts under its own name, README.TXT. The failed batch file and the failed upload
    // move nothing, so they are skipped without a message.
    b.log("node1.log",
          "Dec 01 2025 01:04 Mary Jones logged in\n"
          "Dec 01 2025 01:05 Uploaded: how to play.txt to Games\n"
          "Dec 01 2025 01:06 Downloaded: ONE.ZIP\n"
          "Dec 01 2025 01:07 Download: BATCH1.ZIP\n"
          "Dec 01 2025 01:07 Download: BATCH2.ZIP FAILED\n"
          "Dec 01 2025 01:08 Download from /mystic/files/games/ARC.ZIP: README.TXT\n"
          "Dec 01 2025 01:09 Failed Upload: BAD.ZIP to Games\n"
          "Dec 01 2025 01:10 User logged off\n");
    // Left as it is, the name Sam U/L would make the door count his download of TRACK.MP3 as an
    // upload. The last line has no file name after the colon and is refused.
    b.log("node2.log",
          "Dec 01 2025 01:30 Sam U/L logged in\n"
          "Dec 01 2025 01:31 Download: TRACK.MP3\n"
          "Dec 01 2025 01:32 Uploaded: MIX.MP3 to Music\n"
          "Dec 01 2025 01:33 Downloaded: \n");

    const run_result run = b.import("mystic");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "xferbar-import: the caller Sam U/L is written Sam U L in the log, as the door "
              "counts every line holding U/L as an upload; the door shows their own counts for "
              "the name Sam_U_L\n" +
                  unreadable_one +
                  "xferbar-import: the first: logs/node2.log: Dec 01 2025 01:33 Downloaded: \n");
    EXPECT_EQ(b.files_log(),
              "251201 01:05 Mary Jones U/L how to play.txt\r\n"
              "251201 01:06 Mary Jones D/L ONE.ZIP\r\n"
              "251201 01:07 Mary Jones D/L BATCH1.ZIP\r\n"
              "251201 01:08 Mary Jones D/L README.TXT\r\n"
              "251201 01:31 Sam U L D/L TRACK.MP3\r\n"
              "251201 01:32 Sam U L U/L MIX.MP3\r\n");
    const std::string day = "12/01/25";
    EXPECT_EQ(door_by_drop_file(b, door32_sys("Mary Jones", "\r\n")),
              text_report({6, 4, 2, 4, 3, 1}, day, day));
    // The totals stay right; the caller's own counts are theirs under the disarmed name.
    EXPECT_EQ(door_by_drop_file(b, door32_sys("Sam U/L", "\r\n")),
              text_report({6, 4, 2, 0, 0, 0}, day, day));
    // The same caller asked for by the rewritten name: TRACK.MP3 down and MIX.MP3 up.
    EXPECT_EQ(b.door("Sam_U_L"), text_report({6, 4, 2, 2, 1, 1}, day, day));
}

// The forms a typical board writes most, each counted once and for the caller who made it,
// the file under its whole name.
TEST(ImportRun, SynchronetQueueOfOneSeparatorsPaddingAndACallersNameInAFileName) {
    const bbs b("data/logs", "");
    // Sizes may have thousands separators, a path is cut to its last part, and the padding in "FOO
    // .ZIP" is removed. Bob's file name holds Mary's full name, so the result writes it as
    // Mary_Jones: the door would otherwise count his download for her and report 3 transfers where
    // she has 2.
    b.log("120125.log",
          "@  01:04a  Mon Dec 01 2025            Node   1\n"
          "++ (0001)  Mary Jones                 Logon 1234 - 1\n"
          "D- downloaded from Main Games: /sbbs/files/games/DOOM19S.ZIP (2,392,114 bytes)\n"
          "U+ uploaded FOO     .ZIP to Main Uploads\n"
          "@  02:00a  Mon Dec 01 2025            Node   1\n"
          "++ (0002)  Bob                        Logon 1235 - 1\n"
          "D- downloaded Letters to Mary Jones.txt (5 bytes) from Main Files\n"
          "D- downloaded file: /sbbs/xfer/FOO.ZIP (34,567 bytes)\n");
    const run_result run = b.import("synchronet");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(b.files_log(),
              "251201 01:04 Mary Jones D/L DOOM19S.ZIP\r\n"
              "251201 01:04 Mary Jones U/L FOO.ZIP\r\n"
              "251201 02:00 Bob D/L Letters to Mary_Jones.txt\r\n"
              "251201 02:00 Bob D/L FOO.ZIP\r\n");
    const std::string day = "12/01/25";
    EXPECT_EQ(door_by_drop_file(b, door32_sys("Mary Jones", "\n")),
              text_report({4, 3, 1, 2, 1, 1}, day, day));
    EXPECT_EQ(door_by_drop_file(b, door32_sys("Bob", "\n")),
              text_report({4, 3, 1, 2, 2, 0}, day, day));
}

TEST(ImportRun, MysticNewUsersCountFromCreatedAccountAndNoCallOutlivesItsCall) {
    // Mystic's separator line between calls. It has to end the call before it, even when that call
    // has no logoff line.
    const std::string rule(40, '-');
    const bbs b("logs", "");
    // In the second call the name is known only from the Created Account line. In the third the
    // new user makes no account, so D.ZIP has no caller: it must be refused rather than given to
    // New Guy from the call before.
    b.log("node1.log", rule +
                           "\n"
                           "Dec 01 2025 01:00 Connect from 10.0.0.4 (one.example)\n"
                           "Dec 01 2025 01:04 Mary Jones logged in\n"
                           "Dec 01 2025 01:05 Downloaded: A.ZIP\n" +
                           rule +
                           "\n"
                           "Dec 01 2025 02:00 Connect from 10.0.0.5 (two.example)\n"
                           "Dec 01 2025 02:01 NEW USER\n"
                           "Dec 01 2025 02:03 Created Account: New Guy\n"
                           "Dec 01 2025 02:05 Downloaded: B.ZIP\n"
                           "Dec 01 2025 02:06 Uploaded: C.ZIP to Uploads\n" +
                           rule +
                           "\n"
                           "Dec 01 2025 03:00 Connect from 10.0.0.6 (three.example)\n"
                           "Dec 01 2025 03:01 NEW USER\n"
                           "Dec 01 2025 03:02 Downloaded: D.ZIP\n");
    const run_result run = b.import("mystic");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, unreadable_one +
                           "xferbar-import: the first: logs/node1.log: Dec 01 2025 03:02 "
                           "Downloaded: D.ZIP\n");
    EXPECT_EQ(b.files_log(),
              "251201 01:05 Mary Jones D/L A.ZIP\r\n"
              "251201 02:05 New Guy D/L B.ZIP\r\n"
              "251201 02:06 New Guy U/L C.ZIP\r\n");
    const std::string day = "12/01/25";
    EXPECT_EQ(door_by_drop_file(b, door32_sys("Mary Jones", "\r\n")),
              text_report({3, 2, 1, 1, 1, 0}, day, day));
    EXPECT_EQ(door_by_drop_file(b, door32_sys("New Guy", "\r\n")),
              text_report({3, 2, 1, 2, 1, 1}, day, day));
}

TEST(ImportRun, Wwiv51sLocalSysopSessionCountsForTheBoardNotTheCallerBefore) {
    const bbs b("gfiles", "");
    // After Mary's logoff come transfers with no header of their own. They go to SYSOP with the
    // log's day and no time, so her counts stay at one download.
    b.log("251201.log",
          "\n"
          "1234: Mary Jones #5 01:04:52 12/01/2025   Telnet - 1 (1)\n"
          "\n"
          "   Downloaded \"A.ZIP\" (100 cps)\n"
          "\n"
          "  Logged Off At 01:30:00\n"
          "Read: 2   Time on: 25\n"
          "   + \"SYSUP   .ZIP\" uploaded on Sysop\n"
          "   Downloaded \"SYS.ZIP\"\n"
          "Read: 0   Time on: 5\n");
    const run_result run = b.import("wwiv");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(b.files_log(),
              "251201 01:04 MARY JONES D/L A.ZIP\r\n"
              "251201 SYSOP U/L SYSUP.ZIP\r\n"
              "251201 SYSOP D/L SYS.ZIP\r\n");
    const std::string day = "12/01/25";
    EXPECT_EQ(door_by_drop_file(b, door32_sys("MARY JONES", "\n")),
              text_report({3, 2, 1, 1, 1, 0}, day, day));
    EXPECT_EQ(door_by_drop_file(b, door32_sys("SYSOP", "\n")),
              text_report({3, 2, 1, 2, 1, 1}, day, day));
}

TEST(ImportRun, EnigmaCallersCountUnderTheNamesItCleansForItsDropFiles) {
    const bbs b("db", "");
    // Two of the names cannot be matched as stored. The star is taken out of Mr*X, giving MrX, and
    // con, a reserved device name on DOS and Windows, becomes user2 after its id. Mary Jones keeps
    // her space.
    run_sql(b.path() / "db/user.sqlite3",
            "CREATE TABLE user (id INTEGER PRIMARY KEY, user_name VARCHAR NOT NULL);"
            "INSERT INTO user VALUES (1, 'Mr*X'), (2, 'con'), (3, 'Mary Jones');");
    run_sql(b.path() / "db/system.sqlite3",
            "CREATE TABLE user_event_log (id INTEGER PRIMARY KEY, timestamp DATETIME NOT NULL,"
            " user_id INTEGER NOT NULL, session_id VARCHAR NOT NULL, log_name VARCHAR NOT NULL,"
            " log_value VARCHAR NOT NULL);"
            "INSERT INTO user_event_log (timestamp, user_id, session_id, log_name, log_value)"
            " VALUES"
            " ('2025-12-01T01:04:52.000-05:00', 1, 's1', 'ul_files', 1),"
            " ('2025-12-01T01:04:52.000-05:00', 1, 's1', 'dl_files', 2),"
            " ('2025-12-01T02:00:00.000-05:00', 2, 's2', 'dl_files', 1),"
            " ('2025-12-01T03:00:00.000-05:00', 3, 's3', 'ul_files', 1);");

    const run_result run = b.import("enigma");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(b.files_log(),
              "251201 01:04 MrX U/L\r\n"
              "251201 01:04 MrX D/L\r\n"
              "251201 01:04 MrX D/L\r\n"
              "251201 02:00 user2 D/L\r\n"
              "251201 03:00 Mary Jones U/L\r\n");
    const std::string day = "12/01/25";
    // The door is started with the cleaned name, and its counts come from one upload row of 1 and
    // one download row of 2: 3 transfers in all.
    EXPECT_EQ(door_by_drop_file(b, door32_sys("MrX", "\r\n")),
              text_report({5, 3, 2, 3, 2, 1}, day, day));
    EXPECT_EQ(door_by_drop_file(b, door32_sys("user2", "\r\n")),
              text_report({5, 3, 2, 1, 1, 0}, day, day));
    EXPECT_EQ(door_by_drop_file(b, door32_sys("Mary Jones", "\r\n")),
              text_report({5, 3, 2, 1, 0, 1}, day, day));
}

}  // namespace
