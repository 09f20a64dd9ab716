// The built xferbar-import on each BBS's logs, then the built door on the log it wrote: the
// whole log and the door's whole report compared byte for byte with what the fixture holds.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/run_import.hpp"
#include "support/run_program.hpp"

namespace {

using test_support::run_import;
using test_support::run_result;
using test_support::run_xferbar;
using test_support::temp_dir;

struct report {
    int total, down, up, user_total, user_down, user_up;
};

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

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A BBS directory with the source's logs under `logs` and an older files.log beside them.
class bbs {
  public:
    bbs(const std::string& logs, const std::string& old_log) : logs_(logs) {
        std::filesystem::create_directories(dir_.path() / logs);
        dir_.write_file("files.log", old_log);
    }
    void log(const std::string& name, const std::string& text) const {
        dir_.write_file(logs_ + "/" + name, text);
    }
    std::filesystem::path path() const { return dir_.path(); }
    run_result import(const std::string& format) const {
        return run_import({format, logs_, "files.log"}, dir_.path());
    }
    std::string files_log() const { return read_file(dir_.path() / "files.log"); }
    std::string door(const std::string& caller) const {
        return run_xferbar({"n", caller, "."}, dir_.path()).out;
    }

  private:
    temp_dir dir_;
    std::string logs_;
};

const std::string unreadable_one =
    "xferbar-import: 1 line looked like a transfer but could not be read\n";

TEST(ImportRun, SynchronetLogsAcrossTheYear2000) {
    const bbs b("data/logs",
                "931201 01:04:52 Mary Jones           U/L BWAVE210.ZIP    346509 bytes\r\n"
                "931202 14:10:00 Bob Smith            D/L PKZ204G.EXE     202574 bytes\r\n"
                "991229 Mary Jones D/L KEPT.ZIP\r\n"
                "991230 22:15 Mary Jones U/L BWAVE210.ZIP\r\n");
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
    b.log("010100.log",
          "@  11:58p  Fri Dec 31 1999            Node   2\r\n"
          "++ (0002)  Bob Smith                  Logon 9 - 2\r\n"
          "D- downloaded FIREWORKS.ZIP (1000 bytes) from Main Fun\r\n"
          "@  12:30a  Sat Jan 01 2000            Node   1\r\n"
          "++ (0001)  Mary Jones                 Logon 14 - 1\r\n"
          "U+ uploaded HAPPY2000.ZIP (2000 bytes) to Main Uploads\r\n");
    b.log("notes.txt", "U+ uploaded NOT_A_LOG.ZIP to X\r\n");

    const run_result run = b.import("synchronet");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, unreadable_one);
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
    EXPECT_EQ(b.door("Mary_Jones"), text_report({11, 7, 4, 7, 4, 3}, "12/01/93", "01/01/00"));
    EXPECT_EQ(b.door("Bob_Smith"), text_report({11, 7, 4, 4, 3, 1}, "12/01/93", "01/01/00"));
    EXPECT_EQ(names_in(b.path()),
              (std::vector<std::string>{".files.log.import-state", "data", "files.log"}));
}

TEST(ImportRun, WwivLogsAcrossTheYear2000) {
    const bbs b("gfiles", "931201 01:04:52 Mary Jones           U/L OLD.ZIP\r\n");
    b.log("991231.log",
          "1001: Mary Jones #5 09:00:00 12/31/1999   Telnet - 1 (1)\r\n"
          "   + 'BWAVE210.ZIP' uploaded on Uploads (3450 cps)\r\n"
          "   Downloaded 'SBBS320.ZIP' (5200 cps).\r\n"
          "   Read 2 messages\r\n"
          "1002: Bob Smith #7 23:50:10 12/31/1999   Telnet - 2 (2)\r\n"
          "   Downloaded 'FIREWORKS.ZIP' (100 cps).\r\n");
    b.log("000101.log",
          "1003: Bob Smith #7 23:59:30 12/31/1999   Telnet - 2 (2)\r\n"
          "   Downloaded 'A_very_long_file_name_of_sixty_something_characters_for_new_year.zip' "
          "(1 cps).\r\n"
          "1004: Mary Jones #5 00:20:00 01/01/2000   Telnet - 1 (1)\r\n"
          "   + 'HAPPY2000.ZIP' uploaded on Uploads (1 cps)\r\n");

    const run_result run = b.import("wwiv");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(b.files_log(),
              "931201 01:04:52 Mary Jones           U/L OLD.ZIP\r\n"
              "991231 09:00 Mary Jones U/L BWAVE210.ZIP\r\n"
              "991231 09:00 Mary Jones D/L SBBS320.ZIP\r\n"
              "991231 23:50 Bob Smith D/L FIREWORKS.ZIP\r\n"
              "000101 Bob Smith D/L A_very_long_file_name_of_sixty_something_characters_for_n\r\n"
              "000101 00:20 Mary Jones U/L HAPPY2000.ZIP\r\n");
    EXPECT_EQ(b.door("Mary_Jones"), text_report({6, 3, 3, 4, 1, 3}, "12/01/93", "01/01/00"));
    EXPECT_EQ(b.door("Bob_Smith"), text_report({6, 3, 3, 2, 2, 0}, "12/01/93", "01/01/00"));
}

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
    b.log("node2.log",
          "Dec 31 1999 23:56 Mary Jones logged in\r\n"
          "Dec 31 1999 23:57 Downloaded: FIREWORKS.ZIP\r\n"
          "Jan 01 2000 00:01 Downloaded: AULDLANG.MID\r\n"
          "Jan 01 2000 00:02 Read 3 messages\r\n"
          "Jam 01 2000 00:03 Downloaded: BAD.ZIP\r\n");
    b.log("errors.log", "Dec 31 1999 23:57 Downloaded: NOT_A_NODE.ZIP\r\n");

    const run_result run = b.import("mystic");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, unreadable_one);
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

void run_sql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int status = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string message = error == nullptr ? "" : error;
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(status, SQLITE_OK) << message;
}

TEST(ImportRun, EnigmaSessionCountsAcrossTheYear2000) {
    const bbs b("db",
                "931201 01:04:52 Mary Jones U/L OLD.ZIP\r\n"
                "991228 Bob Smith D/L KEPT.ZIP\r\n"
                "991229 Bob Smith D/L HISTORY.ZIP\r\n");
    run_sql(b.path() / "db/user.sqlite3",
            "CREATE TABLE user (id INTEGER PRIMARY KEY, user_name VARCHAR NOT NULL);"
            "INSERT INTO user VALUES (1, 'Mary Jones'), (2, 'Bob Smith');");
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
    EXPECT_EQ(b.door("Mary_Jones"), text_report({10, 5, 5, 6, 2, 4}, "12/01/93", "01/01/00"));
    EXPECT_EQ(b.door("Bob_Smith"), text_report({10, 5, 5, 4, 3, 1}, "12/01/93", "01/01/00"));
}

TEST(ImportRun, TheNewLogKeepsTheOldOnesModeAndLeavesNothingBeside) {
    const bbs b("logs", "931201 Mary Jones U/L OLD.ZIP\r\n");
    ASSERT_EQ(chmod((b.path() / "files.log").c_str(), 0640), 0);
    b.log("node1.log", "Dec 31 1999 23:50 Carol Ng logged in\nDec 31 1999 23:55 Downloaded: A\n");
    EXPECT_EQ(b.import("mystic").status, 0);
    struct stat status {};
    ASSERT_EQ(stat((b.path() / "files.log").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640U);
    EXPECT_EQ(b.files_log(), "931201 Mary Jones U/L OLD.ZIP\r\n991231 23:55 Carol Ng D/L A\r\n");
    EXPECT_EQ(names_in(b.path()),
              (std::vector<std::string>{".files.log.import-state", "files.log", "logs"}));

    // A new log gets 0644, whatever the umask.
    std::filesystem::remove(b.path() / "files.log");
    const mode_t old_mask = umask(077);
    EXPECT_EQ(b.import("mystic").status, 0);
    umask(old_mask);
    ASSERT_EQ(stat((b.path() / "files.log").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644U);
}

TEST(ImportRun, ALinkToTheLogStaysAndTheLogBehindItIsReplaced) {
    const bbs b("logs", "");
    std::filesystem::remove(b.path() / "files.log");
    std::filesystem::create_directory(b.path() / "real");
    std::ofstream(b.path() / "real/files.log", std::ios::binary) << "931201 Ann U/L OLD.ZIP\r\n";
    std::filesystem::create_symlink("real/files.log", b.path() / "files.log");
    b.log("node1.log", "Dec 31 1999 23:50 Ann logged in\nDec 31 1999 23:55 Downloaded: A\n");
    EXPECT_EQ(b.import("mystic").status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(b.path() / "files.log"));
    EXPECT_EQ(read_file(b.path() / "real/files.log"),
              "931201 Ann U/L OLD.ZIP\r\n991231 23:55 Ann D/L A\r\n");
    EXPECT_EQ(names_in(b.path() / "real"),
              (std::vector<std::string>{".files.log.import-state", "files.log"}));
}

TEST(ImportRun, FailuresSayOneLineAndLeaveTheLogAsItWas) {
    const std::string old_log = "931201 Mary Jones U/L OLD.ZIP\r\n";
    const temp_dir dir;
    dir.write_file("files.log", old_log);
    std::filesystem::create_directory(dir.path() / "empty");
    struct failure {
        std::vector<std::string> args;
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
        EXPECT_EQ(run.status, f.status) << f.err;
        EXPECT_EQ(run.err, f.err);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(read_file(dir.path() / "files.log"), old_log);
        EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"empty", "files.log"}));
    }
}

TEST(ImportRun, HelpAndVersion) {
    const temp_dir dir;
    const run_result version = run_import({"--version"}, dir.path());
    EXPECT_EQ(version.out, "xferbar-import " XFERBAR_VERSION "\r\n");
    EXPECT_EQ(version.status, 0);
    const run_result help = run_import({"--help"}, dir.path());
    EXPECT_TRUE(help.out.starts_with("Usage: xferbar-import FORMAT SOURCE FILES_LOG\r\n"));
    EXPECT_NE(help.out.find("synchronet"), std::string::npos);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.status, 0);
}

}  // namespace
