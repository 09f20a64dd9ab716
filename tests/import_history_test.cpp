// xferbar-import run again and again on a BBS's logs as BBSes and sysops change them between
// runs: appended, pruned, rotated, cut down, restored from a copy, deleted from the middle;
// the state beside the log lost or damaged; an older release's log. Every run's whole log
// is compared with bytes written by hand, and the door counts what it holds.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A BBS directory with the source's logs under `logs` and files.log beside them.
class bbs {
  public:
    bbs(const std::string& format, const std::string& logs) : format_(format), logs_(logs) {
        std::filesystem::create_directories(dir_.path() / logs);
    }
    std::filesystem::path path() const { return dir_.path(); }
    std::filesystem::path log_path(const std::string& name) const {
        return dir_.path() / logs_ / name;
    }
    void write(const std::string& name, const std::string& text) const {
        dir_.write_file(logs_ + "/" + name, text);
    }
    void append(const std::string& name, const std::string& text) const {
        std::ofstream(log_path(name), std::ios::binary | std::ios::app) << text;
    }
    std::string read(const std::string& name) const { return read_file(log_path(name)); }
    void remove(const std::string& name) const { std::filesystem::remove(log_path(name)); }

    // Runs the import; it must succeed and say nothing.
    void import() const {
        const run_result run = run_import({format_, logs_, "files.log"}, dir_.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
    run_result import_run() const { return run_import({format_, logs_, "files.log"}, dir_.path()); }
    std::string files_log() const { return read_file(dir_.path() / "files.log"); }
    std::string state_file() const { return (dir_.path() / ".files.log.import-state").string(); }
    // The door's counts: all transfers, then the caller's.
    std::pair<int, int> counts(const std::string& caller) const {
        const std::string out = run_xferbar({"n", caller, "."}, dir_.path()).out;
        const auto number = [&](const std::string& label) {
            const std::size_t at = out.find(label);
            return at == std::string::npos ? -1 : std::stoi(out.substr(at + label.size()));
        };
        return {number("Total Transfers = "), number("Your Transfers = ")};
    }

  private:
    temp_dir dir_;
    std::string format_;
    std::string logs_;
};

const std::string sync_mary =
    "@  01:04a  Mon Dec 01 2025            Node   1\r\n"
    "++ (0001)  Mary Jones                 Logon 1 - 1\r\n"
    "U+ uploaded A.ZIP (1 bytes) to Main Uploads\r\n"
    "D- downloaded B.ZIP (1 bytes) from Main Files\r\n";
const std::string sync_bob =
    "@  03:00a  Mon Dec 01 2025            Node   2\r\n"
    "++ (0002)  Bob Smith                  Logon 2 - 2\r\n"
    "D- downloaded C.ZIP (1 bytes) from Main Files\r\n";
// A session that began before Bob's but logged off after it.
const std::string sync_late =
    "@  02:00a  Mon Dec 01 2025            Node   3\r\n"
    "++ (0003)  Carol Ng                   Logon 3 - 3\r\n"
    "D- downloaded LATE.ZIP (1 bytes) from Main Files\r\n";
const std::string sync_next_day =
    "@  09:00a  Tue Dec 02 2025            Node   1\r\n"
    "++ (0001)  Mary Jones                 Logon 4 - 1\r\n"
    "D- downloaded NEXT.ZIP (1 bytes) from Main Files\r\n";

const std::string day_one =
    "251201 01:04 Mary Jones U/L A.ZIP\r\n"
    "251201 01:04 Mary Jones D/L B.ZIP\r\n";
const std::string all_days = day_one +
                             "251201 02:00 Carol Ng D/L LATE.ZIP\r\n"
                             "251201 03:00 Bob Smith D/L C.ZIP\r\n"
                             "251202 09:00 Mary Jones D/L NEXT.ZIP\r\n";

TEST(ImportHistory, SynchronetLogsAppendedPrunedCutAndRestored) {
    const bbs b("synchronet", "data/logs");
    b.write("120125.log", sync_mary);
    b.import();
    ASSERT_EQ(b.files_log(), day_one);

    // Bob's session, then one that began before his, appended at logoff; a new day.
    b.append("120125.log", sync_bob);
    b.append("120125.log", sync_late);
    b.write("120225.log", sync_next_day);
    b.import();
    ASSERT_EQ(b.files_log(), all_days);
    EXPECT_EQ(b.counts("Mary_Jones"), std::make_pair(5, 3));

    // Each change below must leave the log byte for byte as it is.
    const std::string whole_day = b.read("120125.log");
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"nothing new", [] {}},
        {"a day's log cut to its first session", [&] { b.write("120125.log", sync_mary); }},
        {"the cut log restored whole from a copy", [&] { b.write("120125.log", whole_day); }},
        {"a log cut in the middle of a line",
         [&] { b.write("120125.log", whole_day.substr(0, 100)); }},
        {"and restored again", [&] { b.write("120125.log", whole_day); }},
        {"the first day's log deleted", [&] { b.remove("120125.log"); }},
        {"and restored", [&] { b.write("120125.log", whole_day); }},
        {"the log replaced by a copy of itself",
         [&] {
             b.write("copy", whole_day);
             std::filesystem::rename(b.log_path("copy"), b.log_path("120125.log"));
         }},
        {"an old empty day's log", [&] { b.write("060124.log", ""); }},
        {"every log deleted",
         [&] {
             b.remove("120125.log");
             b.remove("120225.log");
         }},
    };
    for (const auto& c : changes) {
        c.change();
        b.import();
        EXPECT_EQ(b.files_log(), all_days) << c.what;
    }
    EXPECT_EQ(b.counts("Bob_Smith"), std::make_pair(5, 1));
}

TEST(ImportHistory, ALostDamagedOrForeignStateLosesAndDoublesNothing) {
    const bbs b("synchronet", "logs");
    b.write("120125.log", sync_mary + sync_bob);
    b.import();
    b.append("120125.log", sync_late);
    b.write("120225.log", sync_next_day);
    b.import();
    ASSERT_EQ(b.files_log(), all_days);
    const std::string state = read_file(b.state_file());
    const struct {
        const char* what;
        std::string state;  // empty: no state file
    } states[] = {
        {"no state", ""},
        {"a damaged state", state.substr(0, state.size() / 2)},
        {"a changed byte", state.substr(0, 40) + "9" + state.substr(41)},
        {"another format's", "xferbar-import state 1\nformat wwiv\nlog none\ncheck 0\n"},
    };
    for (const auto& s : states) {
        std::filesystem::remove(b.state_file());
        if (!s.state.empty()) {
            std::ofstream(b.state_file(), std::ios::binary) << s.state;
        }
        b.import();
        EXPECT_EQ(b.files_log(), all_days) << s.what;
    }

    // The log restored from an older copy: what the logs hold comes back, once.
    std::ofstream(b.path() / "files.log", std::ios::binary) << day_one;
    b.import();
    EXPECT_EQ(b.files_log(), all_days);
}

TEST(ImportHistory, WwivReadOnFromItsLogonLineKeepsTheSessionsCallerAndTime) {
    const bbs b("wwiv", "gfiles");
    b.write("251201.log",
            "7: Mary Jones #5 01:04:52 12/01/2025   Telnet - 1 (1)\r\n"
            "   Downloaded 'A.ZIP' (1 cps).\r\n");
    b.import();
    b.append("251201.log",
             "   Read 2 messages\r\n"
             "   + 'B.ZIP' uploaded on Uploads (1 cps)\r\n"
             "8: Bob Smith #6 02:00:00 12/01/2025   Telnet - 1 (1)\r\n"
             "   Downloaded 'C.ZIP' (1 cps).\r\n");
    b.import();
    b.append("251201.log", "   Downloaded 'D.ZIP' (1 cps).\r\n");
    b.import();
    EXPECT_EQ(b.files_log(),
              "251201 01:04 MARY JONES D/L A.ZIP\r\n"
              "251201 01:04 MARY JONES U/L B.ZIP\r\n"
              "251201 02:00 BOB SMITH D/L C.ZIP\r\n"
              "251201 02:00 BOB SMITH D/L D.ZIP\r\n");
}

TEST(ImportHistory, AnOlderLogKeepsItsLinesAndHoldsOnlyWhatAgreesExactly) {
    // Written before the state file, by hand or by an older release that wrote WWIV's names
    // in the log's case: those lines stay, and are other transfers than the ones this
    // release writes in the drop file's case; a line that agrees exactly holds its transfer.
    const bbs b("wwiv", "gfiles");
    const std::string old_log =
        "931201 Sysop U/L FROM_BEFORE.ZIP\r\n"
        "251201 01:04 Mary Jones U/L how\r\n"
        "251201 01:04 MARY JONES D/L B.ZIP\r\n";
    std::ofstream(b.path() / "files.log", std::ios::binary) << old_log;
    b.write("251201.log",
            "7: Mary Jones #5 01:04:52 12/01/2025   Telnet - 1 (1)\r\n"
            "   + 'how to play.txt' uploaded on Games (1 cps)\r\n"
            "   Downloaded 'B.ZIP' (1 cps).\r\n"
            "   Downloaded 'NEW.ZIP' (1 cps).\r\n");
    b.import();
    EXPECT_EQ(b.files_log(), old_log +
                                 "251201 01:04 MARY JONES U/L how to play.txt\r\n"
                                 "251201 01:04 MARY JONES D/L NEW.ZIP\r\n");
}

TEST(ImportHistory, MysticNodeLogsReadOnFromMidSessionCutAndRotated) {
    const bbs b("mystic", "logs");
    b.write("node1.log",
            "Dec 01 2025 01:00 Ann logged in\n"
            "Dec 01 2025 01:04 Downloaded: A.ZIP\n");
    b.write("node2.log", "Dec 01 2025 01:02 Bob logged in\n");
    b.import();
    // The sessions go on: their callers are known to the next run, which reads only on.
    b.append("node1.log", "Dec 01 2025 01:06 Uploaded: B.ZIP to Uploads\n");
    b.append("node2.log", "Dec 01 2025 01:05 Downloaded: C.ZIP\n");
    b.import();
    const std::string day =
        "251201 01:04 Ann D/L A.ZIP\r\n"
        "251201 01:05 Bob D/L C.ZIP\r\n"
        "251201 01:06 Ann U/L B.ZIP\r\n";
    ASSERT_EQ(b.files_log(), day);

    // Rotated: node1.log renamed, a new one begun.
    std::filesystem::rename(b.log_path("node1.log"), b.log_path("node1-old.log"));
    b.write("node1.log",
            "Dec 02 2025 09:00 Cy logged in\n"
            "Dec 02 2025 09:01 Downloaded: D.ZIP\n");
    b.import();
    const std::string two_days = day + "251202 09:01 Cy D/L D.ZIP\r\n";
    EXPECT_EQ(b.files_log(), two_days);
    // Cut down to its last lines, one node's older lines stay though others' are older still.
    b.write("node2.log", "Dec 01 2025 01:05 Downloaded: C.ZIP\n");
    b.remove("node1-old.log");
    b.import_run();
    EXPECT_EQ(b.files_log(), two_days);
    EXPECT_EQ(b.counts("Ann"), std::make_pair(4, 2));
}

using test_support::run_sql;

void add_rows(const bbs& b, const std::string& rows) {
    run_sql(b.path() / "db/system.sqlite3",
            "INSERT INTO user_event_log (timestamp, user_id, session_id, log_name, log_value)"
            " VALUES " +
                rows + ";");
}

void make_enigma(const bbs& b) {
    run_sql(b.path() / "db/user.sqlite3",
            "CREATE TABLE user (id INTEGER PRIMARY KEY, user_name VARCHAR NOT NULL);"
            "INSERT INTO user VALUES (1, 'Mary Jones'), (2, 'Bob');");
    run_sql(b.path() / "db/system.sqlite3",
            "CREATE TABLE user_event_log (id INTEGER PRIMARY KEY, timestamp DATETIME NOT NULL,"
            " user_id INTEGER NOT NULL, session_id VARCHAR NOT NULL, log_name VARCHAR NOT NULL,"
            " log_value VARCHAR NOT NULL, UNIQUE(timestamp, user_id, session_id, log_name));");
}

TEST(ImportHistory, EnigmaRowsPrunedInTheMinuteOfTheOldestAndADatabaseRestored) {
    const bbs b("enigma", "db");
    make_enigma(b);
    add_rows(b,
             "('2025-01-10T01:00:10.000-05:00', 1, 'a', 'dl_files', 2),"
             " ('2025-01-10T01:00:50.000-05:00', 2, 'b', 'dl_files', 1)");
    b.import();
    const std::string first =
        "250110 01:00 Mary Jones D/L\r\n250110 01:00 Mary Jones D/L\r\n250110 01:00 Bob D/L\r\n";
    ASSERT_EQ(b.files_log(), first);
    std::filesystem::copy_file(b.path() / "db/system.sqlite3", b.path() / "copy.sqlite3");

    // The BBS drops the older row of the minute and adds a session.
    run_sql(b.path() / "db/system.sqlite3", "DELETE FROM user_event_log WHERE session_id = 'a';");
    add_rows(b, "('2025-01-11T10:00:00.000-05:00', 1, 'c', 'ul_files', 1)");
    b.import();
    const std::string both = first + "250111 10:00 Mary Jones U/L\r\n";
    EXPECT_EQ(b.files_log(), both);

    // Restored from the copy, then the BBS goes on with new rows.
    std::filesystem::copy_file(b.path() / "copy.sqlite3", b.path() / "db/system.sqlite3",
                               std::filesystem::copy_options::overwrite_existing);
    b.import();
    EXPECT_EQ(b.files_log(), both);
    add_rows(b, "('2025-01-12T10:00:00.000-05:00', 2, 'd', 'ul_files', 1)");
    std::filesystem::remove(b.state_file());
    b.import();
    EXPECT_EQ(b.files_log(), both + "250112 10:00 Bob U/L\r\n");
}

TEST(ImportHistory, ABusyEnigmaDatabaseLeavesTheLogUntouched) {
    const bbs b("enigma", "db");
    make_enigma(b);
    add_rows(b, "('2025-01-10T01:00:10', 1, 'a', 'dl_files', 1)");
    b.import();
    const std::string log = b.files_log();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((b.path() / "db/system.sqlite3").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const run_result run = b.import_run();
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "xferbar-import: cannot read db/system.sqlite3: the BBS holds it locked (waited 5 "
              "s); try again later\n");
    EXPECT_EQ(b.files_log(), log);

    // A FIFO in the database's place is not opened, which would wait for a writer forever.
    std::filesystem::remove(b.path() / "db/user.sqlite3");
    ASSERT_EQ(mkfifo((b.path() / "db/user.sqlite3").c_str(), 0600), 0);
    const run_result fifo = b.import_run();
    EXPECT_EQ(fifo.status, 1);
    EXPECT_EQ(fifo.err, "xferbar-import: cannot read db/user.sqlite3: not a regular file\n");
    EXPECT_EQ(b.files_log(), log);
}

TEST(ImportHistory, SpecialSourceFilesLinksAndLeftovers) {
    const bbs b("mystic", "logs");
    // A FIFO among the node logs is never opened: the run would wait for a writer.
    ASSERT_EQ(mkfifo(b.log_path("node2.log").c_str(), 0600), 0);
    b.write("node1.log", "Dec 01 2025 01:00 Ann logged in\nDec 01 2025 01:04 Downloaded: A\n");
    // The sysop's link, made before the first import, to a log that does not exist yet.
    std::filesystem::create_directory(b.path() / "real");
    std::filesystem::create_symlink("real/files.log", b.path() / "files.log");
    // What a killed run leaves beside the log.
    std::ofstream(b.path() / "real/.files.log.import-new-log-AbC123") << "half a log";
    b.import();
    EXPECT_TRUE(std::filesystem::is_symlink(b.path() / "files.log"));
    EXPECT_EQ(read_file(b.path() / "real/files.log"), "251201 01:04 Ann D/L A\r\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(b.path() / "real")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".files.log.import-state", "files.log"}));
}

TEST(ImportHistory, ARunWithNothingNewLeavesTheLogFileAsItIs) {
    const bbs b("synchronet", "logs");
    b.write("120125.log", sync_mary);
    b.import();
    struct stat before {};
    ASSERT_EQ(stat((b.path() / "files.log").c_str(), &before), 0);
    std::filesystem::remove(b.state_file());
    b.import();
    b.import();
    struct stat after {};
    ASSERT_EQ(stat((b.path() / "files.log").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(b.files_log(), day_one);
}

}  // namespace
