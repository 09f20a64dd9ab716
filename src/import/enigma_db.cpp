/*
 * Turns ENiGMA's two SQLite databases into transfers in a source_read. The users are read first
 * into a map from id to door name, because each event row gives its caller only by id. The event
 * log is then read row by row: timestamp, caller and count are checked together, and a good row
 * becomes as many equal transfers as its count says. A row that fails a check is noted as
 * unreadable and passed over, while a failure of SQLite itself ends the read with a source_error.
 */
#include "import/enigma_db.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "import/civil_date.hpp"
#include "import/enigma_names.hpp"
#include "import/text_fields.hpp"

namespace import {
namespace {

// sqlite3_close refuses while a statement is still open, so a database must be declared before its
// statements: they are then finalized first.
struct close_database {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using database = std::unique_ptr<sqlite3, close_database>;

struct finalize_statement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using statement = std::unique_ptr<sqlite3_stmt, finalize_statement>;

// A count larger than any session's: a row that holds one is damaged, not a day's work.
constexpr std::int64_t most_files_a_session = 65535;

constexpr std::string_view uploads_name = "ul_files";
constexpr std::string_view downloads_name = "dl_files";

// The message is copied out of `db` before the throw, since unwinding closes the connection that
// owns SQLite's text.
[[noreturn]] void fail(const std::filesystem::path& file, std::string_view what, sqlite3* db) {
    std::string message = "cannot read ";
    message += file.string();
    message += ": ";
    message += what;
    if (db != nullptr) {
        message += ": ";
        message += sqlite3_errmsg(db);
    }
    throw source_error(message);
}

database open_read_only(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Owned before the status is looked at: SQLite usually hands back a handle even when opening
    // fails, and it must be closed too.
    database db(raw);
    if (status != SQLITE_OK) {
        fail(file, "cannot open it", db.get());
    }
    // The BBS may be writing: wait for its lock a while rather than fail at once.
    constexpr int wait_for_writer_ms = 5000;
    sqlite3_busy_timeout(db.get(), wait_for_writer_ms);
    return db;
}

statement prepare(sqlite3* db, const std::filesystem::path& file, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) !=
        SQLITE_OK) {
        fail(file, "unexpected tables", db);
    }
    return statement(raw);
}

// The view lies in SQLite's memory and holds only until the statement steps again or goes, so a
// caller copies what it keeps. NULL gives an empty view. The text is asked for before its size, so
// that the size is that of the UTF-8 form.
std::string_view text_column(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text == nullptr ? std::string_view{}
                           : std::string_view(
                                 text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

std::unordered_map<std::int64_t, std::string> caller_names(const std::filesystem::path& file) {
    const database db = open_read_only(file);
    const statement names = prepare(db.get(), file, "SELECT id, user_name FROM user");
    std::unordered_map<std::int64_t, std::string> found;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(names.get())) == SQLITE_ROW) {
        // The name the door is given, which the caller's lines must hold.
        const std::int64_t id = sqlite3_column_int64(names.get(), 0);
        found.emplace(id, enigma_door_name(text_column(names.get(), 1), id));
    }
    if (step != SQLITE_DONE) {
        fail(file, "cannot read the users", db.get());
    }
    return found;
}

// "2025-12-01T01:04:52.000-05:00": the local date, and the time of day in seconds.
struct moment {
    civil_date date;
    int seconds = 0;
};

// The places come from the layout: month at 5, day at 8, time at 11. What follows the seconds is
// ignored, so the offset is never applied and the time stays local.
std::optional<moment> moment_of(std::string_view stamp) {
    constexpr std::string_view layout = "YYYY-MM-DDTHH:MM:SS";
    constexpr std::size_t month_at = layout.find('M');
    constexpr std::size_t day_at = layout.find('D');
    constexpr std::size_t time_at = layout.find('T') + 1;
    if (stamp.size() < layout.size() || stamp[month_at - 1] != '-' || stamp[day_at - 1] != '-' ||
        (stamp[time_at - 1] != 'T' && stamp[time_at - 1] != ' ')) {
        return std::nullopt;
    }
    const auto date =
        make_date(decimal(stamp.substr(0, month_at - 1)), decimal(stamp.substr(month_at, 2)),
                  decimal(stamp.substr(day_at, 2)));
    const int seconds = seconds_of_clock(stamp.substr(time_at, layout.size() - time_at));
    if (!date || seconds < 0) {
        return std::nullopt;
    }
    return moment{*date, seconds};
}

// The count as the BBS stored it, a number or its digits; -1 when it is neither.
std::int64_t count_of(sqlite3_stmt* row, int column) {
    // The type is asked for before the value is read, as SQLite leaves it undefined after a
    // conversion.
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(row, column);
        case SQLITE_TEXT:
            return decimal(trim(text_column(row, column)));
        default:
            return -1;
    }
}

void first_day_held(sqlite3* db, const std::filesystem::path& file, source_read& found) {
    const statement first = prepare(db, file, "SELECT MIN(timestamp) FROM user_event_log");
    // MIN over an empty table still gives one row, holding NULL; its empty text is no moment, so
    // no first day is noted.
    if (sqlite3_step(first.get()) == SQLITE_ROW) {
        if (const auto held = moment_of(text_column(first.get(), 0))) {
            // Rows are dropped by age, so the oldest day may have lost its first sessions.
            found.saw_from(held->date, held->seconds / 60);
        }
    }
}

}  // namespace

void read_enigma(const std::filesystem::path& db_dir, source_read& found) {
    const std::filesystem::path system_file = db_dir / "system.sqlite3";
    const auto names = caller_names(db_dir / "user.sqlite3");
    for (const auto& [id, name] : names) {
        found.saw_caller(name);
    }
    const database db = open_read_only(system_file);
    first_day_held(db.get(), system_file, found);
    const statement rows = prepare(db.get(), system_file,
                                   "SELECT timestamp, user_id, log_name, log_value "
                                   "FROM user_event_log WHERE log_name IN (?1, ?2)");
    // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds because both names
    // last as long as the program.
    sqlite3_bind_text(rows.get(), 1, uploads_name.data(), static_cast<int>(uploads_name.size()),
                      SQLITE_STATIC);
    sqlite3_bind_text(rows.get(), 2, downloads_name.data(), static_cast<int>(downloads_name.size()),
                      SQLITE_STATIC);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const auto when = moment_of(text_column(rows.get(), 0));
        const auto caller = names.find(sqlite3_column_int64(rows.get(), 1));
        const std::int64_t count = count_of(rows.get(), 3);
        // 65535 is still accepted, and the limit also bounds the loop below. A count of 0 passes
        // and adds nothing.
        if (!when || caller == names.end() || caller->second.empty() || count < 0 ||
            count > most_files_a_session) {
            found.unreadable();
            continue;
        }
        const direction dir =
            text_column(rows.get(), 2) == uploads_name ? direction::upload : direction::download;
        for (std::int64_t i = 0; i < count; ++i) {
            transfer t;
            t.date = when->date;
            // 01:04:52 is 3892 seconds, shown as minute 64; order_seconds keeps the 52 seconds
            // that the division drops.
            t.shown_minutes = when->seconds / 60;
            t.order_seconds = when->seconds;
            t.caller = caller->second;
            t.dir = dir;
            found.add(std::move(t));
        }
    }
    // The loop also ends on an error, when `found` may already hold transfers from earlier rows.
    if (step != SQLITE_DONE) {
        fail(system_file, "cannot read the event log", db.get());
    }
}

}  // namespace import
