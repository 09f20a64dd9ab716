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
#include <functional>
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

// A file that can't be opened reads as an empty string, without an error, so a comparison with
// expected text then fails on the text itself. Binary mode hands over the CRLF line ends as they
// are.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A BBS directory with the source's logs under `logs` and files.log beside them.
class bbs {
  public:
    // The log directory is made at once, so a test can write into it or create a database there
    // without further setup. Its name is kept as given, relative to the temporary directory.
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
    // Append mode leaves the bytes already there alone, as a BBS does that goes on with its log,
    // and creates the file when there is none.
    void append(const std::string& name, const std::string& text) const {
        std::ofstream(log_path(name), std::ios::binary | std::ios::app) << text;
    }
    std::string read(const std::string& name) const { return read_file(log_path(name)); }
    // Removing a name that does not exist is no error: std::filesystem::remove then just returns
    // false.
    void remove(const std::string& name) const { std::filesystem::remove(log_path(name)); }

    // Runs the import; it must succeed and say nothing.
    void import() const {
        // The arguments are names relative to the BBS directory, which is why the messages the
        // tests expect say db/system.sqlite3 or logs/node05.log and hold no temporary path.
        const run_result run = run_import({format_, logs_, "files.log"}, dir_.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
    // For runs that are expected to fail or to report lines: nothing is checked here, and the
    // caller judges the status and the messages.
    run_result import_run() const { return run_import({format_, logs_, "files.log"}, dir_.path()); }
    std::string files_log() const { return read_file(dir_.path() / "files.log"); }
    // Named after the log, with a leading dot. This holds where files.log is a plain file; where
    // it is a link, the state lies beside the link's target, as the test with the link shows.
    std::string state_file() const { return (dir_.path() / ".files.log.import-state").string(); }
    // The door's counts: all transfers, then the caller's.
    std::pair<int, int> counts(const std::string& caller) const {
        // The caller goes to the door with underscores for spaces, as in Mary_Jones.
        const std::string out = run_xferbar({"n", caller, "."}, dir_.path()).out;
        // A label that is missing from the door's output gives -1, which no real count can equal,
        // so the comparison fails with a readable pair. stoi stops at the first character after
        // the digits.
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

// Transfer lines carry no time or caller of their own: the time comes from the "@" line and the
// name from the "++" line above them. Both transfers here therefore get 01:04 and Mary Jones.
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

// Each line of files.log is the day as yymmdd, the minute, the caller, U/L or D/L and the file,
// ended by CRLF. The session's 01:04a on Dec 01 2025 becomes 251201 01:04.
const std::string day_one =
    "251201 01:04 Mary Jones U/L A.ZIP\r\n"
    "251201 01:04 Mary Jones D/L B.ZIP\r\n";
// In order of time, not of logoff: Carol's 02:00 stands before Bob's 03:00 though her session
// comes after his in the log. This constant is built from day_one at start-up, so it must stay
// below it in the same source file.
const std::string all_days = day_one +
                             "251201 02:00 Carol Ng D/L LATE.ZIP\r\n"
                             "251201 03:00 Bob Smith D/L C.ZIP\r\n"
                             "251202 09:00 Mary Jones D/L NEXT.ZIP\r\n";

// One directory lives through the whole test. First the log grows to five transfers, then a chain
// of changes to the sources must leave it alone, up to the point where no source log is left at
// all.
TEST(ImportHistory, SynchronetLogsAppendedPrunedCutAndRestored) {
    const bbs b("synchronet", "data/logs");
    b.write("120125.log", sync_mary);
    b.import();
    ASSERT_EQ(b.files_log(), day_one);

    // Bob's session, then one that began before his, appended at logoff; a new day.
    b.append("120125.log", sync_bob);
    // Appended after Bob's, so the source is now out of order in time, and the run has to sort
    // what it reads.
    b.append("120125.log", sync_late);
    b.write("120225.log", sync_next_day);
    b.import();
    ASSERT_EQ(b.files_log(), all_days);
    // Five in all are A, B, LATE, C and NEXT; Mary's three are A, B and NEXT.
    EXPECT_EQ(b.counts("Mary_Jones"), std::make_pair(5, 3));

    // Each change below must leave the log byte for byte as it is.
    const std::string whole_day = b.read("120125.log");
    // The entries build on one another and must stay in this order: each "restored" entry undoes
    // the cut or deletion before it. The cut to 100 bytes ends before the first transfer's file
    // name, so that log holds a session's start and no transfer. The copy is renamed over the log,
    // which gives the same bytes in another inode. The empty log's name, 060124, is a day before
    // all the others in the mmddyy form they use.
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
             // Written under a name of its own first and renamed before the next import, so no run
             // sees both files.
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
    // An import follows every single change, so each run starts from the state the run before it
    // left. EXPECT lets the later changes be tried even when one fails, and the label tells which.
    for (const auto& c : changes) {
        c.change();
        b.import();
        EXPECT_EQ(b.files_log(), all_days) << c.what;
    }
    // All source logs are gone by now, yet the door still counts five transfers and Bob's one,
    // C.ZIP, because it goes by files.log.
    EXPECT_EQ(b.counts("Bob_Smith"), std::make_pair(5, 1));
}

// With the state gone or unusable, a run has only files.log and the source logs to tell what was
// imported before. The log must come out the same for each kind of loss.
TEST(ImportHistory, ALostDamagedOrForeignStateLosesAndDoublesNothing) {
    const bbs b("synchronet", "logs");
    b.write("120125.log", sync_mary + sync_bob);
    b.import();
    b.append("120125.log", sync_late);
    b.write("120225.log", sync_next_day);
    b.import();
    ASSERT_EQ(b.files_log(), all_days);
    // Taken after the second import, so the damaged forms below derive from a state that covers
    // both logs.
    const std::string state = read_file(b.state_file());
    // The changed byte is the one at offset 40, replaced by a 9 with the length kept, so the
    // damage can't be seen from the size. The state has to be at least 41 bytes long, or substr
    // throws. The last entry is whole lines in the form of a state, but for wwiv, while this BBS
    // is synchronet.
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
        // Done for every entry, since the import of the entry before may have left a state of its
        // own.
        std::filesystem::remove(b.state_file());
        if (!s.state.empty()) {
            std::ofstream(b.state_file(), std::ios::binary) << s.state;
        }
        b.import();
        EXPECT_EQ(b.files_log(), all_days) << s.what;
    }

    // The log restored from an older copy: what the logs hold comes back, once.
    std::ofstream(b.path() / "files.log", std::ios::binary) << day_one;
    // The state still comes from a run that had written all five lines, but files.log is back to
    // Mary's two. The run must notice that from the log itself and add only Carol's, Bob's and the
    // next day's line.
    b.import();
    EXPECT_EQ(b.files_log(), all_days);
}

// WWIV's transfer lines name neither caller nor time; both stand on the logon line. Here each
// append begins or goes on in the middle of a session whose logon line was read in an earlier run,
// so that line's caller and time must carry over between runs.
TEST(ImportHistory, WwivReadOnFromItsLogonLineKeepsTheSessionsCallerAndTime) {
    const bbs b("wwiv", "gfiles");
    b.write("251201.log",
            "7: Mary Jones #5 01:04:52 12/01/2025   Telnet - 1 (1)\r\n"
            "   Downloaded 'A.ZIP' (1 cps).\r\n");
    b.import();
    // B.ZIP follows Mary's logon line from the first import, so it gets 01:04 and her name
    // although this part of the file does not mention her. The line on messages read is no
    // transfer and must pass without a word.
    b.append("251201.log",
             "   Read 2 messages\r\n"
             "   + 'B.ZIP' uploaded on Uploads (1 cps)\r\n"
             "8: Bob Smith #6 02:00:00 12/01/2025   Telnet - 1 (1)\r\n"
             "   Downloaded 'C.ZIP' (1 cps).\r\n");
    b.import();
    // Only a transfer line is new here; it belongs to Bob, whose logon came with the append
    // before.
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
    // Three cases: a line without a clock, a line whose caller differs in case and whose file name
    // ends at the first space, and a line equal to what this import writes for B.ZIP.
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
    // Of the three transfers in the source, only B.ZIP is held by an old line and is not written
    // again. "how to play.txt" does not match the old "how", so it is added, and NEW.ZIP has no
    // line at all. The old lines stay in front, byte for byte.
    EXPECT_EQ(b.files_log(), old_log +
                                 "251201 01:04 MARY JONES U/L how to play.txt\r\n"
                                 "251201 01:04 MARY JONES D/L NEW.ZIP\r\n");
}

// Mystic's transfer lines have their own time but no caller, who is known only from the "logged
// in" line before them in the same node's log. Both nodes are therefore stopped in mid-session
// here, Bob's even before his first transfer.
TEST(ImportHistory, MysticNodeLogsReadOnFromMidSessionCutAndRotated) {
    const bbs b("mystic", "logs");
    b.write("node1.log",
            "Dec 01 2025 01:00 Ann logged in\n"
            "Dec 01 2025 01:04 Downloaded: A.ZIP\n");
    b.write("node2.log", "Dec 01 2025 01:02 Bob logged in\n");
    b.import();
    // The sessions go on: their callers are known to the next run, which reads only on.
    b.append("node1.log", "Dec 01 2025 01:06 Uploaded: B.ZIP to Uploads\n");
    // Node 2's 01:05 has to land between node 1's 01:04 and 01:06, so lines of several files are
    // merged by time.
    b.append("node2.log", "Dec 01 2025 01:05 Downloaded: C.ZIP\n");
    b.import();
    const std::string day =
        "251201 01:04 Ann D/L A.ZIP\r\n"
        "251201 01:05 Bob D/L C.ZIP\r\n"
        "251201 01:06 Ann U/L B.ZIP\r\n";
    ASSERT_EQ(b.files_log(), day);

    // Rotated: node1.log renamed, a new one begun.
    std::filesystem::rename(b.log_path("node1.log"), b.log_path("node1-old.log"));
    // The name node1.log now holds other text, while the old text is found under a new name. Going
    // by name alone would take Ann's lines under node1-old.log for new ones and could miss Cy's.
    b.write("node1.log",
            "Dec 02 2025 09:00 Cy logged in\n"
            "Dec 02 2025 09:01 Downloaded: D.ZIP\n");
    b.import();
    const std::string two_days = day + "251202 09:01 Cy D/L D.ZIP\r\n";
    EXPECT_EQ(b.files_log(), two_days);
    // Cut down to its last lines, one node's older lines stay though others' are older still.
    b.write("node2.log", "Dec 01 2025 01:05 Downloaded: C.ZIP\n");
    b.remove("node1-old.log");
    // Not import(), because the remaining download line has lost its logon line, and what the run
    // says about that is not checked here. Only the log counts: nothing may be lost or doubled.
    b.import_run();
    EXPECT_EQ(b.files_log(), two_days);
    // Four transfers in all, A, C, B and D; Ann's are A.ZIP and B.ZIP.
    EXPECT_EQ(b.counts("Ann"), std::make_pair(4, 2));
}

using test_support::run_sql;

// Takes one or more parenthesised value lists, put into the statement as they are. The row id is
// left out, so SQLite gives each row the highest id in the table plus one. After the newest row is
// deleted, the next insert gets its id again.
void add_rows(const bbs& b, const std::string& rows) {
    run_sql(b.path() / "db/system.sqlite3",
            "INSERT INTO user_event_log (timestamp, user_id, session_id, log_name, log_value)"
            " VALUES " +
                rows + ";");
}

// Users and events are in two database files, joined only by user_id. This must run once before
// rows are added, as the constructor makes just the directory.
void make_enigma(const bbs& b) {
    run_sql(b.path() / "db/user.sqlite3",
            "CREATE TABLE user (id INTEGER PRIMARY KEY, user_name VARCHAR NOT NULL);"
            "INSERT INTO user VALUES (1, 'Mary Jones'), (2, 'Bob');");
    run_sql(b.path() / "db/system.sqlite3",
            "CREATE TABLE user_event_log (id INTEGER PRIMARY KEY, timestamp DATETIME NOT NULL,"
            " user_id INTEGER NOT NULL, session_id VARCHAR NOT NULL, log_name VARCHAR NOT NULL,"
            " log_value VARCHAR NOT NULL, UNIQUE(timestamp, user_id, session_id, log_name));");
}

// An event row holds a count and no file name, so a dl_files value of 2 becomes two equal lines.
// Equal lines in one minute are thus normal here, and lines can't be told apart by their text.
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
    // Kept outside db and made before the deletion, so it holds rows a and b but never c.
    std::filesystem::copy_file(b.path() / "db/system.sqlite3", b.path() / "copy.sqlite3");

    // The BBS drops the older row of the minute and adds a session.
    run_sql(b.path() / "db/system.sqlite3", "DELETE FROM user_event_log WHERE session_id = 'a';");
    // Row b, in the same minute as the deleted row a, is still there. Mary's two lines must stay
    // although their row is gone, Bob's must not be written twice, and only the new session adds a
    // line.
    add_rows(b, "('2025-01-11T10:00:00.000-05:00', 1, 'c', 'ul_files', 1)");
    b.import();
    const std::string both = first + "250111 10:00 Mary Jones U/L\r\n";
    EXPECT_EQ(b.files_log(), both);

    // Restored from the copy, then the BBS goes on with new rows.
    std::filesystem::copy_file(b.path() / "copy.sqlite3", b.path() / "db/system.sqlite3",
                               std::filesystem::copy_options::overwrite_existing);
    // The restored database has a and b again and no c. Mary's two downloads come back and must
    // match the lines already there, and c's upload must stay in the log without its row.
    b.import();
    EXPECT_EQ(b.files_log(), both);
    // With ids 1 and 2 in the restored table, this row gets 3, the id that c had in the database
    // it replaced. The id alone would not show it to be new.
    add_rows(b, "('2025-01-12T10:00:00.000-05:00', 2, 'd', 'ul_files', 1)");
    // Without the state, the run has to match the rows against the log: a and b are held there, c
    // has a line but no row, and d is the only one to add.
    std::filesystem::remove(b.state_file());
    b.import();
    EXPECT_EQ(b.files_log(), both + "250112 10:00 Bob U/L\r\n");
}

// Two ways a source can be unusable: locked by another connection, and not a database file at all.
// Both must end in status 1 with a message that names the file, and with the log unchanged.
TEST(ImportHistory, ABusyEnigmaDatabaseLeavesTheLogUntouched) {
    const bbs b("enigma", "db");
    make_enigma(b);
    add_rows(b, "('2025-01-10T01:00:10', 1, 'a', 'dl_files', 1)");
    b.import();
    const std::string log = b.files_log();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((b.path() / "db/system.sqlite3").c_str(), &holder), SQLITE_OK);
    // An exclusive transaction in a second connection keeps readers out of a database in SQLite's
    // default journal mode. It stays open throughout the run below, which therefore takes the full
    // five seconds of waiting.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const run_result run = b.import_run();
    // The lock is let go before the checks, so it does not hold up the run that follows.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "xferbar-import: cannot read db/system.sqlite3: the BBS holds it locked (waited 5 "
              "s); try again later\n");
    EXPECT_EQ(b.files_log(), log);

    // A FIFO in the database's place is not opened, which would wait for a writer forever.
    std::filesystem::remove(b.path() / "db/user.sqlite3");
    // mkfifo fails when the name is taken, so the real database has to be removed first.
    ASSERT_EQ(mkfifo((b.path() / "db/user.sqlite3").c_str(), 0600), 0);
    const run_result fifo = b.import_run();
    EXPECT_EQ(fifo.status, 1);
    EXPECT_EQ(fifo.err, "xferbar-import: cannot read db/user.sqlite3: not a regular file\n");
    EXPECT_EQ(b.files_log(), log);
}

// The import here must succeed in silence, so a FIFO among Mystic's node logs is passed over
// without a message, unlike one in the place of an ENiGMA database, which ends the run.
TEST(ImportHistory, SpecialSourceFilesLinksAndLeftovers) {
    const bbs b("mystic", "logs");
    // A FIFO among the node logs is never opened: the run would wait for a writer.
    ASSERT_EQ(mkfifo(b.log_path("node2.log").c_str(), 0600), 0);
    b.write("node1.log", "Dec 01 2025 01:00 Ann logged in\nDec 01 2025 01:04 Downloaded: A\n");
    // The sysop's link, made before the first import, to a log that does not exist yet.
    std::filesystem::create_directory(b.path() / "real");
    // The target is relative and so is looked up from the link's own directory. The directory real
    // exists, the log in it not yet.
    std::filesystem::create_symlink("real/files.log", b.path() / "files.log");
    // What a killed run leaves beside the log.
    std::ofstream(b.path() / "real/.files.log.import-new-log-AbC123") << "half a log";
    b.import();
    // Putting a new file in place under the link's name would turn the link into a plain file; the
    // new log has to go in under the name the link points to.
    EXPECT_TRUE(std::filesystem::is_symlink(b.path() / "files.log"));
    EXPECT_EQ(read_file(b.path() / "real/files.log"), "251201 01:04 Ann D/L A\r\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(b.path() / "real")) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no set order. After sorting, the name with the dot comes first. The
    // list must be exact: the leftover is gone and the state has been written beside the real log,
    // not beside the link.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".files.log.import-state", "files.log"}));
}

// The first run after the state is removed has to find out from the log that nothing is new; the
// second can use whatever state the first one left.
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
    // Another inode would mean that a new file was put in the log's place, a changed time that it
    // was written to, even with equal bytes.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(b.files_log(), day_one);
}

// Sequences of what sysops and BBSes do to the logs between runs, for each BBS: after every
// sequence files.log holds each transfer the logs recorded exactly once. Two records are
// one transfer only when day, time, caller, direction and file agree exactly; within one
// file equal records are as many transfers, across files one.
using step = std::function<void(const bbs&)>;

// The strings are captured by copy because the step runs long after the arguments are gone.
// Nothing happens here yet; run_sequences calls the step with its BBS.
step write(const std::string& name, const std::string& text) {
    return [=](const bbs& b) { b.write(name, text); };
}
step append(const std::string& name, const std::string& text) {
    return [=](const bbs& b) { b.append(name, text); };
}
// Written over the file that is there, which keeps its inode, as `cp` over it does.
step overwrite(const std::string& name, const std::string& text) {
    // Opened with truncation on the existing path, so the inode stays while the content changes: a
    // run can't take the same inode for a log that has only grown.
    return [=](const bbs& b) {
        std::ofstream(b.log_path(name), std::ios::binary | std::ios::trunc) << text;
    };
}
// Within this namespace the name hides the C library's remove, which takes a const char* and would
// suit a string literal better. Outside it, remove("120125.log") would delete a file at once and
// give an int; rename has the same clash.
step remove(const std::string& name) {
    return [=](const bbs& b) { b.remove(name); };
}
step rename(const std::string& from, const std::string& to) {
    return [=](const bbs& b) { std::filesystem::rename(b.log_path(from), b.log_path(to)); };
}
// The source is read when the step runs, so the copy has the content that the steps before it
// left.
step copy(const std::string& from, const std::string& to) {
    return [=](const bbs& b) { b.write(to, b.read(from)); };
}
// In C++20 a line that starts with import followed by a name or a quoted string is read as a
// module directive. In the lists below a comma or a brace has to follow the word directly.
const step import = [](const bbs& b) { b.import(); };
const step lose_state = [](const bbs& b) { std::filesystem::remove(b.state_file()); };
// The state is read in full before the stream is opened, since opening it empties the file. What
// is left is a third of it, cut wherever that falls.
const step cut_state_short = [](const bbs& b) {
    const std::string state = read_file(b.state_file());
    std::ofstream(b.state_file(), std::ios::binary) << state.substr(0, state.size() / 3);
};
// A line longer than the readers' mebibyte, ending in the words of a transfer.
std::string overlong(const std::string& transfer_words) {
    // 1,048,576 + 7 filler characters, so the transfer's words begin beyond the first mebibyte. If
    // a reader split the line there and took the rest as a line of its own, it could find a
    // transfer that no line records.
    return std::string((std::size_t{1} << 20U) + 7, 'x') + transfer_words;
}
// An import that reports `lines` unreadable lines.
step import_unreadable(std::size_t lines) {
    // Unreadable lines are reported but do not fail the run. Only the start of the message is
    // compared, which fits both "1 line" and "2 lines"; the excerpt keeps a failure short, as the
    // report goes on to quote a line.
    return [=](const bbs& b) {
        const run_result run = b.import_run();
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.err.starts_with("xferbar-import: " + std::to_string(lines) + " line"))
            << run.err.substr(0, 300);
    };
}

// The label names the case in a failure, the steps run in the order given, and the text is the
// whole log expected after the last of them, line order included.
struct sequence {
    const char* what;
    std::vector<step> steps;
    std::string files_log;
};

void run_sequences(const std::string& format, const std::string& logs,
                   const std::vector<sequence>& sequences) {
    for (const sequence& s : sequences) {
        SCOPED_TRACE(s.what);
        // A fresh directory for each sequence, so no log or state reaches the next one.
        const bbs b(format, logs);
        for (const step& one : s.steps) {
            one(b);
        }
        EXPECT_EQ(b.files_log(), s.files_log);
        // Whatever the state says, a run reads nothing new into the log afterwards.
        lose_state(b);
        // import_run and not import, because sequences with an overlong line may get their report
        // again in this extra run.
        EXPECT_EQ(b.import_run().status, 0);
        EXPECT_EQ(b.files_log(), s.files_log);
    }
}

// The node must be a single digit for the number in brackets to have four. The caller is filled up
// with spaces to 25 characters, and a longer name would be cut there.
std::string sync_session(const std::string& clock, int node, const std::string& caller,
                         const std::vector<std::string>& lines) {
    std::string padded = caller;
    padded.resize(25, ' ');
    std::string text = "@  " + clock + "  Mon Dec 01 2025            Node   " +
                       std::to_string(node) + "\r\n++ (000" + std::to_string(node) + ")  " +
                       padded + "  Logon 1 - 1\r\n";
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

std::string sync_down(const std::string& file) {
    return "D- downloaded " + file + " (1 bytes) from Main Files";
}

TEST(ImportSequences, Synchronet) {
    const std::string mary =
        sync_session("01:04a", 1, "Mary Jones", {sync_down("A.ZIP"), sync_down("A.ZIP")});
    const std::string bob =
        sync_session("02:00a", 2, "Bob", {sync_down("FILE.ZIP"), sync_down("README")});
    const std::string bob_smith =
        sync_session("02:00a", 3, "Bob Smith", {sync_down("FILE.ZIP"), sync_down("README.TXT")});
    const std::string day = mary + bob + bob_smith;
    const std::string lines =
        "251201 01:04 Mary Jones D/L A.ZIP\r\n"
        "251201 01:04 Mary Jones D/L A.ZIP\r\n"
        "251201 02:00 Bob D/L FILE.ZIP\r\n"
        "251201 02:00 Bob D/L README\r\n"
        "251201 02:00 Bob Smith D/L FILE.ZIP\r\n"
        "251201 02:00 Bob Smith D/L README.TXT\r\n";
    // Where the same transfer comes again, 120125.log ends up with A.ZIP three times and its copy
    // with two. Equal records across files are one transfer, so the log gets the larger number,
    // three, and not five. The two names differ only in case, so the file system has to tell them
    // apart.
    run_sequences(
        "synchronet", "logs",
        {
            {"a session of a name that starts another's, read before it",
             {write("120125.log", mary + bob), import, append("120125.log", bob_smith), import},
             lines},
            {"cut by the sysop, the state lost, the whole day restored",
             {write("120125.log", day), import, write("120125.log", bob_smith), import, lose_state,
              write("120125.log", day), import},
             lines},
            {"deleted, an early backup back, then the full copy over it",
             {write("120125.log", day), import, remove("120125.log"), import,
              write("120125.log", mary + bob), import, overwrite("120125.log", day), import},
             lines},
            {"cut to its start, the state lost, the whole day restored over it",
             {write("120125.log", day), import, write("120125.log", mary), import, lose_state,
              import, overwrite("120125.log", day), import},
             lines},
            {"the early backup read first, the state cut short, the full copy",
             {write("120125.log", mary), import, cut_state_short, overwrite("120125.log", day),
              import},
             lines},
            {"a copy of the day beside it",
             {write("120125.log", day), import, copy("120125.log", "120125.LOG"), import,
              lose_state, import},
             lines},
            {"the same transfer again in a session of the same minute",
             {write("120125.log", mary), import, copy("120125.log", "120125.LOG"),
              append("120125.log", sync_session("01:04a", 1, "Mary Jones", {sync_down("A.ZIP")})),
              import},
             "251201 01:04 Mary Jones D/L A.ZIP\r\n"
             "251201 01:04 Mary Jones D/L A.ZIP\r\n"
             "251201 01:04 Mary Jones D/L A.ZIP\r\n"},
            {"a line longer than a mebibyte that ends like a transfer",
             {write("120125.log", mary + overlong(sync_down("LONG.ZIP")) + "\r\n" + bob),
              import_unreadable(1), append("120125.log", bob_smith), import},
             lines},
        });
}

// Day, user number and speed are fixed; only caller, clock and files vary. With the seconds in the
// clock, two sessions can fall in one minute and still differ.
std::string wwiv_session(const std::string& caller, const std::string& clock,
                         const std::vector<std::string>& files) {
    std::string text = "7: " + caller + " #5 " + clock + " 12/01/2025   Telnet - 1 (1)\r\n";
    for (const std::string& file : files) {
        text += "   Downloaded '" + file + "' (1 cps).\r\n";
    }
    return text;
}

// Mary's two sessions share the minute 01:04 and the file A.ZIP and differ only in their seconds,
// 10 and 50. files.log has no seconds, so its two A.ZIP lines are equal and must both be there.
TEST(ImportSequences, Wwiv) {
    const std::string early = wwiv_session("Mary Jones", "01:04:10", {"A.ZIP"});
    const std::string late = wwiv_session("Mary Jones", "01:04:50", {"A.ZIP", "B.ZIP"});
    const std::string bob = wwiv_session("Bob", "02:00:00", {"README"});
    const std::string bob_smith = wwiv_session("Bob Smith", "02:00:30", {"README.TXT"});
    const std::string day = early + late + bob + bob_smith;
    const std::string lines =
        "251201 01:04 MARY JONES D/L A.ZIP\r\n"
        "251201 01:04 MARY JONES D/L A.ZIP\r\n"
        "251201 01:04 MARY JONES D/L B.ZIP\r\n"
        "251201 02:00 BOB D/L README\r\n"
        "251201 02:00 BOB SMITH D/L README.TXT\r\n";
    // With the second session in a file of its own, its A.ZIP is another transfer because the
    // source's seconds differ; in a plain copy of the day they agree, and nothing is added. That
    // case also shows where late lines go: A.ZIP and B.ZIP of 01:04 come in after the 02:00 lines
    // were written, yet stand before them.
    run_sequences(
        "wwiv", "gfiles",
        {
            {"read on session by session",
             {write("251201.log", early), import, append("251201.log", late), import,
              append("251201.log", bob), import, append("251201.log", bob_smith), import},
             lines},
            {"cut by the sysop, the state lost, the whole day restored",
             {write("251201.log", day), import, write("251201.log", late + bob_smith), import,
              lose_state, write("251201.log", day), import},
             lines},
            {"deleted, an early backup back, then the full copy over it",
             {write("251201.log", day), import, remove("251201.log"), import,
              write("251201.log", early), import, overwrite("251201.log", day), import},
             lines},
            {"cut to its start, the state lost, the whole day restored over it",
             {write("251201.log", day), import, write("251201.log", early + late), import,
              lose_state, import, overwrite("251201.log", day), import},
             lines},
            // The same line from two files: other transfers when their seconds differ.
            {"a session of the same minute in a second file of the day",
             {write("251201.log", early + bob + bob_smith), import, write("251201.LOG", late),
              import},
             lines},
            {"a copy of the day beside it",
             {write("251201.log", day), import, copy("251201.log", "251201.LOG"), import},
             lines},
            {"a line longer than a mebibyte that ends like a transfer",
             {write("251201.log", early + late + bob + "   " +
                                      overlong("Downloaded 'X.ZIP' (1 cps).") + "\r\n" + bob_smith),
              import_unreadable(1)},
             lines},
        });
}

// Both callers download in the same minute on different nodes, again with names and files that
// start one another. The transfer's minute, 01:04, is from its own line and not from the logon.
TEST(ImportSequences, Mystic) {
    const std::string bob =
        "Dec 01 2025 01:00 Bob logged in\n"
        "Dec 01 2025 01:04 Downloaded: FILE.ZIP\n"
        "Dec 01 2025 01:04 Downloaded: README\n";
    const std::string bob_smith =
        "Dec 01 2025 01:01 Bob Smith logged in\n"
        "Dec 01 2025 01:04 Downloaded: FILE.ZIP\n"
        "Dec 01 2025 01:04 Downloaded: README.TXT\n";
    // Bob's second session gives a record equal to one in his first. Whether it counts depends on
    // the file: after the first session in one log it is a second transfer, in a copy of that log
    // it is not.
    const std::string again =
        "Dec 01 2025 01:04 Bob logged in\n"
        "Dec 01 2025 01:04 Downloaded: FILE.ZIP\n";
    const std::string next_day =
        "Dec 02 2025 09:00 Cy logged in\n"
        "Dec 02 2025 09:01 Uploaded: D.ZIP to Uploads\n";
    const std::string lines =
        "251201 01:04 Bob D/L FILE.ZIP\r\n"
        "251201 01:04 Bob D/L README\r\n"
        "251201 01:04 Bob Smith D/L FILE.ZIP\r\n"
        "251201 01:04 Bob Smith D/L README.TXT\r\n";
    // Lines of one minute keep the order in which they were imported: read in a later run, Bob's
    // second FILE.ZIP goes behind Bob Smith's lines, which were already there.
    const std::string with_again = lines + "251201 01:04 Bob D/L FILE.ZIP\r\n";
    // Read in one run, node by node.
    const std::string again_at_once =
        "251201 01:04 Bob D/L FILE.ZIP\r\n"
        "251201 01:04 Bob D/L README\r\n"
        "251201 01:04 Bob D/L FILE.ZIP\r\n"
        "251201 01:04 Bob Smith D/L FILE.ZIP\r\n"
        "251201 01:04 Bob Smith D/L README.TXT\r\n";
    // In the case with node9.log, the copy holds FILE.ZIP twice, just as node1.log does, so the
    // total for Bob stays two. After a rotation the old text turns up under one or two new names
    // while node1.log starts afresh, and only lines not yet held may be added.
    run_sequences(
        "mystic", "logs",
        {
            {"a node's first log beside another's, of a name that starts it",
             {write("node1.log", bob), import, write("node2.log", bob_smith), import},
             lines},
            {"a rotated node log's new one beside another's",
             {write("node1.log", bob), import, rename("node1.log", "node1-old.log"),
              write("node1.log", ""), import, write("node2.log", bob_smith), import},
             lines},
            {"rotated, a copy of it restored beside it, the state lost",
             {write("node1.log", bob), write("node2.log", bob_smith), import,
              rename("node1.log", "node1-1.log"), write("node1.log", next_day), import,
              copy("node1-1.log", "node1-copy.log"), import, lose_state, import},
             lines + "251202 09:01 Cy U/L D.ZIP\r\n"},
            {"the same download again in a session of the same minute, then a copy",
             {write("node1.log", bob), write("node2.log", bob_smith), import,
              append("node1.log", again), import, copy("node1.log", "node9.log"), import},
             with_again},
            {"cut by the sysop, the state lost, the whole log restored",
             {write("node1.log", bob + again), write("node2.log", bob_smith), import,
              write("node1.log", again), import, lose_state, write("node1.log", bob + again),
              import},
             again_at_once},
            {"deleted, an early backup back, then the full copy over it",
             {write("node1.log", bob + again), write("node2.log", bob_smith), import,
              remove("node1.log"), import, write("node1.log", bob), import,
              overwrite("node1.log", bob + again), import},
             again_at_once},
            {"cut to its start, the state lost, the whole log restored over it",
             {write("node1.log", bob + again), write("node2.log", bob_smith), import,
              write("node1.log", bob), import, lose_state, import,
              overwrite("node1.log", bob + again), import},
             again_at_once},
            {"a line longer than a mebibyte that ends like a transfer",
             {write("node1.log", bob + overlong("Dec 01 2025 01:04 Downloaded: X.ZIP") + "\n"),
              write("node2.log", bob_smith), import_unreadable(1)},
             lines},
        });
}

TEST(ImportSequences, Enigma) {
    // Replaces the whole user table, so a caller left out of the list is gone from it. The list is
    // captured by copy, like the arguments of the steps above.
    const auto users = [](const std::string& names) {
        return [=](const bbs& b) {
            run_sql(b.path() / "db/user.sqlite3",
                    "DELETE FROM user; INSERT INTO user VALUES " + names + ";");
        };
    };
    const auto rows = [](const std::string& values) {
        return [=](const bbs& b) { add_rows(b, values); };
    };
    const auto sql = [](const std::string& statement) {
        return [=](const bbs& b) { run_sql(b.path() / "db/system.sqlite3", statement); };
    };
    // Has to come first in every sequence, since the other steps need the tables.
    const step make = [](const bbs& b) { make_enigma(b); };
    // User 2 is Mr*X, who appears in the log as MrX without the asterisk, and user 3 is Mr.X: two
    // callers whose names differ by one character in the same minute. The value 2 in the last row
    // makes two lines for MrX.
    const std::string three =
        "('2025-01-10T01:00:10.000-05:00', 1, 'a', 'dl_files', 1),"
        " ('2025-01-10T01:00:20.000-05:00', 3, 'c', 'ul_files', 1),"
        " ('2025-01-10T01:00:30.000-05:00', 2, 'b', 'ul_files', 2)";
    const std::string lines =
        "250110 01:00 Mary Jones D/L\r\n"
        "250110 01:00 Mr.X U/L\r\n"
        "250110 01:00 MrX U/L\r\n"
        "250110 01:00 MrX U/L\r\n";
    // In the first case the rows get ids 1 to 4; deleting Gone's row frees 4, and Mr.X's new row
    // takes it. Going by id, that row would seem read already, but it must add a sixth line, while
    // Gone's line stays without row or user. In the last case the removed row returns with its old
    // id and the same content, and must add nothing.
    run_sequences(
        "enigma", "db",
        {
            {"a caller removed with their rows, a caller of almost the same name in that minute",
             {make, users("(1, 'Mary Jones'), (2, 'Mr*X'), (3, 'Mr.X'), (4, 'Gone')"),
              rows(three + ", ('2025-01-10T01:00:40.000-05:00', 4, 'd', 'dl_files', 1)"), import,
              sql("DELETE FROM user_event_log WHERE user_id = 4"),
              users("(1, 'Mary Jones'), (2, 'Mr*X'), (3, 'Mr.X')"),
              rows("('2025-01-10T01:00:50.000-05:00', 3, 'e', 'ul_files', 1)"), import},
             "250110 01:00 Mary Jones D/L\r\n"
             "250110 01:00 Mr.X U/L\r\n"
             "250110 01:00 MrX U/L\r\n"
             "250110 01:00 MrX U/L\r\n"
             "250110 01:00 Gone D/L\r\n"
             "250110 01:00 Mr.X U/L\r\n"},
            {"rows read on in the minute of those read before",
             {make, users("(1, 'Mary Jones'), (2, 'Mr*X'), (3, 'Mr.X')"),
              rows("('2025-01-10T01:00:10.000-05:00', 1, 'a', 'dl_files', 1)"), import,
              rows("('2025-01-10T01:00:20.000-05:00', 3, 'c', 'ul_files', 1),"
                   " ('2025-01-10T01:00:30.000-05:00', 2, 'b', 'ul_files', 2)"),
              import},
             lines},
            {"the last row read removed, the rows read again",
             {make, users("(1, 'Mary Jones'), (2, 'Mr*X'), (3, 'Mr.X')"), rows(three), import,
              sql("DELETE FROM user_event_log WHERE session_id = 'b'"), import,
              rows("('2025-01-10T01:00:30.000-05:00', 2, 'b', 'ul_files', 2)"), import},
             lines},
        });
}

// Many node logs are read side by side: the log, the unreadable lines reported and a run
// after a lost state are those of one reading of file after file.
TEST(ImportSequences, ManyNodeLogsReadSideBySide) {
    const bbs b("mystic", "logs");
    // One string per minute, as files.log is sorted by minute first; within each, lines are
    // collected node by node.
    std::vector<std::string> minutes(3);  // 01:03, 01:04 and 01:05
    for (int k = 1; k <= 16; ++k) {
        const std::string n = std::to_string(k);
        const std::string caller = "Caller" + n;
        std::string text;
        // A download before any logon in its file has no caller and can't be read as a transfer.
        // Two files have one, so the report must count across files and still name the earlier
        // file's line first.
        if (k == 5 || k == 11) {
            text += "Dec 01 2025 01:00 Downloaded: ORPHAN" + n + ".ZIP\n";
        }
        // k % 3 of 0, 1 or 2 gives minute 3, 4 or 5 and is also the index into minutes. Node 4 has
        // remainder 1, so its upload is at 01:04 and follows its own download in the same string.
        const std::string upload_minute = std::to_string(k % 3 + 3);
        text += "Dec 01 2025 01:00 " + caller + " logged in\n" +
                "Dec 01 2025 01:04 Downloaded: F.ZIP\n" + "Dec 01 2025 01:0" + upload_minute +
                " Uploaded: U" + n + ".ZIP to Up\n";
        // The zero in node01 to node09 makes the order of names the order of k; without it node10
        // would come before node2.
        b.write((k < 10 ? "node0" : "node") + n + ".log", text);
        minutes[1] += "251201 01:04 " + caller + " D/L F.ZIP\r\n";
        minutes[static_cast<std::size_t>(k % 3)] +=
            "251201 01:0" + upload_minute + " " + caller + " U/L U" + n + ".ZIP\r\n";
    }
    const std::string expected = minutes[0] + minutes[1] + minutes[2];
    // The second pass starts without a state, reads all sixteen files anew and must give the same
    // report and the same log, with nothing doubled.
    for (int run = 0; run < 2; ++run) {
        const run_result result = b.import_run();
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err,
                  "xferbar-import: 2 lines looked like transfers but could not be read\n"
                  "xferbar-import: the first: logs/node05.log: Dec 01 2025 01:00 Downloaded: "
                  "ORPHAN5.ZIP\n");
        EXPECT_EQ(b.files_log(), expected);
        lose_state(b);
    }
}

}  // namespace
