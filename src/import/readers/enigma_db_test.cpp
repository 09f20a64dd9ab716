// The ENiGMA reader on rows of the event log: the files.log lines they give, the rows
// counted as unreadable, and databases left exactly as they were.
#include "import/readers/enigma_db.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "import/log_line.hpp"
#include "support/merged_text.hpp"
#include "support/run_program.hpp"
#include "support/run_sql.hpp"

namespace import {
namespace {

using test_support::run_sql;

// A db directory with two callers and the event log's rows given as SQL values.
void make_db(const std::filesystem::path& dir, const std::string& rows) {
    // Caller 3 has an empty name, which NOT NULL allows; the reader then has to make up the name
    // that the door is given.
    run_sql(dir / "user.sqlite3",
            "CREATE TABLE user (id INTEGER PRIMARY KEY, user_name VARCHAR NOT NULL);"
            "INSERT INTO user VALUES (1, 'Mary Jones'), (2, 'Bob Smith'), (3, '');");
    // The rows carry no id, so SQLite numbers them from 1 in the order given. The VARCHAR column
    // has text affinity: a count given as 2 is stored as the text '2'. With no rows the INSERT is
    // left out, as VALUES needs at least one.
    run_sql(dir / "system.sqlite3",
            "CREATE TABLE user_event_log (id INTEGER PRIMARY KEY, timestamp DATETIME NOT NULL,"
            " user_id INTEGER NOT NULL, session_id VARCHAR NOT NULL, log_name VARCHAR NOT NULL,"
            " log_value VARCHAR NOT NULL);" +
                (rows.empty() ? std::string()
                              : "INSERT INTO user_event_log (timestamp, user_id, session_id,"
                                " log_name, log_value) VALUES " +
                                    rows + ";"));
}

// Binary mode keeps the bytes exactly as stored, so two reads of a file can be compared.
std::string bytes_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EnigmaDb, RowsAndTheTransfersTheyGive) {
    struct row_case {
        const char* what;
        std::string rows;
        std::string log;
        // Counts rows, not files: a refused row adds one, whatever its count says.
        std::size_t unreadable = 0;
    } cases[] = {
        {"a session's counts, as numbers or digits",
         "('2025-12-01T01:04:52.000-05:00', 1, 's1', 'ul_files', 2),"
         " ('2025-12-01T01:04:52.000-05:00', 1, 's1', 'dl_files', '1')",
         "251201 01:04 Mary Jones U/L\r\n251201 01:04 Mary Jones U/L\r\n"
         "251201 01:04 Mary Jones D/L\r\n"},
        {"other events and counts of 0 give nothing",
         "('2025-12-01 09:00:00', 2, 's2', 'login_count', 5),"
         " ('2025-12-01 09:00:00', 2, 's2', 'ul_bytes', 4096),"
         " ('2025-12-01 09:00:00', 2, 's2', 'dl_files', 0)",
         ""},
        {"ordered by time across sessions and a year",
         "('2000-01-01T00:10:00', 2, 's4', 'ul_files', 1),"
         " ('1999-12-31T23:59:59', 1, 's3', 'dl_files', 1)",
         "991231 23:59 Mary Jones D/L\r\n000101 00:10 Bob Smith U/L\r\n"},
        {"a nameless caller is given to the door as user and the id",
         "('2025-12-01T01:00:00', 3, 's', 'dl_files', 1)", "251201 01:00 user3 D/L\r\n"},
        {"unknown callers, bad times and counts",
         "('2025-12-01T01:00:00', 9, 's', 'dl_files', 1),"
         " ('2025-13-01T01:00:00', 1, 's', 'dl_files', 1),"
         " ('yesterday', 1, 's', 'dl_files', 1),"
         " ('2025-12-01T01:00:00', 1, 's', 'dl_files', 'many'),"
         " ('2025-12-01T01:00:00', 1, 's', 'dl_files', -1),"
         " ('2025-12-01T01:00:00', 1, 's', 'ul_files', 1000000000000)",
         "", 6},
    };
    // The last case has six rows, each with one fault: an unknown user 9, month 13, a stamp too
    // short to hold a date, a count that is no number, a count below 0, and one above the 65535
    // limit. In the case across a year the later transfer has the lower id, so only sorting by
    // time can put 991231 first.
    for (const row_case& c : cases) {
        const test_support::temp_dir dir;
        make_db(dir.path(), c.rows);
        source_read found;
        read_enigma(dir.path(), found);
        EXPECT_EQ(test_support::merged_text("", found), c.log) << c.what;
        EXPECT_EQ(found.unreadable_count(), c.unreadable) << c.what;
    }
}

// The BBS drops rows by age, at any time of day: the history of a day whose first sessions
// are gone stays in the log, and the day's later sessions are not counted twice.
TEST(EnigmaDb, ImportingAgainAfterTheOldestRowsAreDroppedKeepsTheirHistory) {
    const test_support::temp_dir dir;
    // Session a's single row has a count of 2 and so gives two equal lines at 01:00.
    make_db(dir.path(),
            "('2025-01-10T01:00:00', 1, 'a', 'dl_files', 2),"
            " ('2025-01-10T23:00:00', 2, 'b', 'dl_files', 1),"
            " ('2025-01-11T10:00:00', 1, 'c', 'ul_files', 1)");
    source_read first;
    read_enigma(dir.path(), first);
    const std::string log = test_support::merged_text("", first);
    ASSERT_EQ(log,
              "250110 01:00 Mary Jones D/L\r\n250110 01:00 Mary Jones D/L\r\n"
              "250110 23:00 Bob Smith D/L\r\n250111 10:00 Mary Jones U/L\r\n");
    // Removes the 01:00 row but leaves the 23:00 row of the same day, so January 10 is only partly
    // in the database.
    run_sql(dir.path() / "system.sqlite3", "DELETE FROM user_event_log WHERE session_id = 'a';");
    source_read again;
    // No mark is passed, so every remaining row is read again. Both transfers they give are
    // already in the log and add nothing, while the two 01:00 lines stay although no row stands
    // for them any more.
    read_enigma(dir.path(), again);
    EXPECT_EQ(test_support::merged_text(log, again), log);
}

TEST(EnigmaDb, ReadsWithoutChangingTheDatabases) {
    const test_support::temp_dir dir;
    make_db(dir.path(), "('2025-12-01T01:04:52', 1, 's1', 'ul_files', 1)");
    // Taken after the tables are made and before the read, so that a difference can come only from
    // read_enigma.
    const std::string system_before = bytes_of(dir.path() / "system.sqlite3");
    const std::string user_before = bytes_of(dir.path() / "user.sqlite3");
    source_read found;
    read_enigma(dir.path(), found);
    // Shows that the row really was read; unchanged files would prove nothing if the reader had
    // done no work.
    EXPECT_EQ(found.transfers().size(), 1U);
    EXPECT_EQ(bytes_of(dir.path() / "system.sqlite3"), system_before);
    EXPECT_EQ(bytes_of(dir.path() / "user.sqlite3"), user_before);
    std::vector<std::string> names;
    // Listing the directory also catches a journal or other side file that SQLite might leave next
    // to the databases.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives the entries in no particular order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"system.sqlite3", "user.sqlite3"}));
}

TEST(EnigmaDb, ADatabaseWithoutTheTablesIsASourceError) {
    const test_support::temp_dir dir;
    // The users are read first, so the missing user table ends the import while its query is being
    // prepared. That is why system.sqlite3 need not exist here.
    run_sql(dir.path() / "user.sqlite3", "CREATE TABLE other (x);");
    EXPECT_THROW(
        {
            source_read found;
            read_enigma(dir.path(), found);
        },
        source_error);
}

}  // namespace
}  // namespace import
