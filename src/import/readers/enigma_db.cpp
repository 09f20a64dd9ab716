#include "import/readers/enigma_db.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "import/civil_date.hpp"
#include "import/readers/enigma_names.hpp"
#include "import/source_state.hpp"
#include "import/text_fields.hpp"

namespace import {
namespace {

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

// How long a read waits for the BBS to let go of its database.
constexpr int wait_for_writer_ms = 5000;

[[noreturn]] void fail(const std::filesystem::path& file, std::string_view what, sqlite3* db) {
    std::string message = "cannot read ";
    message += file.string();
    message += ": ";
    const int code = db != nullptr ? sqlite3_errcode(db) : SQLITE_OK;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        message += "the BBS holds it locked (waited " + std::to_string(wait_for_writer_ms / 1000) +
                   " s); try again later";
        throw source_error(message);
    }
    message += what;
    if (db != nullptr) {
        message += ": ";
        message += sqlite3_errmsg(db);
    }
    throw source_error(message);
}

// SQLite would wait forever in its open for a FIFO and read a device: only a regular file
// (or none, which SQLite reports) is opened.
void check_regular(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        throw source_error("cannot read " + file.string() + ": not a regular file");
    }
}

database open_read_only(const std::filesystem::path& file) {
    check_regular(file);
    sqlite3* raw = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    database db(raw);
    if (status != SQLITE_OK) {
        fail(file, "cannot open it", db.get());
    }
    // The BBS may be writing: wait for its lock a while rather than fail at once.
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

std::optional<moment> moment_of(std::string_view stamp) {
    constexpr std::string_view layout = "YYYY-MM-DDTHH:MM:SS";
    constexpr std::size_t month_at = layout.find('M');
    constexpr std::size_t day_at = layout.find('D');
    constexpr std::size_t time_at = layout.find('T') + 1;
    if (stamp.size() < layout.size() || stamp[month_at - 1] != '-' || stamp[day_at - 1] != '-' ||
        (stamp[time_at - 1] != 'T' && stamp[time_at - 1] != ' ')) {
        return std::nullopt;
    }
    const auto date = make_date(value_of_digits(stamp.substr(0, month_at - 1)),
                                value_of_digits(stamp.substr(month_at, 2)),
                                value_of_digits(stamp.substr(day_at, 2)));
    const int seconds = seconds_of_clock(stamp.substr(time_at, layout.size() - time_at));
    if (!date || seconds < 0) {
        return std::nullopt;
    }
    return moment{*date, seconds};
}

// The count as the BBS stored it, a number or its digits; -1 when it is neither.
std::int64_t count_of(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(row, column);
        case SQLITE_TEXT:
            return value_of_digits(trim(text_column(row, column)));
        default:
            return -1;
    }
}

std::uint64_t check_of_row(sqlite3_stmt* row, int first_column) {
    std::uint64_t check = check_of({});
    for (int column = first_column; column < first_column + 5; ++column) {
        check = check_of(text_column(row, column), check);
        check = check_of(std::string_view("\x1F", 1), check);
    }
    return check;
}

// True when the row that `before` names is still there as it was: the rows after it are
// the new ones. A database restored from an older copy, or one whose last rows were
// removed, fails this and is read whole.
bool still_holds(sqlite3* db, const std::filesystem::path& file, const row_mark& before) {
    const statement row = prepare(db, file,
                                  "SELECT timestamp, user_id, session_id, log_name, log_value "
                                  "FROM user_event_log WHERE id = ?1");
    sqlite3_bind_int64(row.get(), 1, before.id);
    const int step = sqlite3_step(row.get());
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        fail(file, "cannot read the event log", db);
    }
    return step == SQLITE_ROW && check_of_row(row.get(), 0) == before.check;
}

void add_row(sqlite3_stmt* row, const std::unordered_map<std::int64_t, std::string>& names,
             source_read& found) {
    const auto when = moment_of(text_column(row, 1));
    const auto caller = names.find(sqlite3_column_int64(row, 2));
    const std::int64_t count = count_of(row, 5);
    if (!when || caller == names.end() || caller->second.empty() || count < 0 ||
        count > most_files_a_session) {
        found.unreadable();
        return;
    }
    const direction dir =
        text_column(row, 4) == uploads_name ? direction::upload : direction::download;
    for (std::int64_t i = 0; i < count; ++i) {
        transfer t;
        t.date = when->date;
        t.shown_minutes = when->seconds / 60;
        t.order_seconds = when->seconds;
        t.caller = caller->second;
        t.dir = dir;
        found.add(std::move(t));
    }
}

// The transfer rows after `after` (every row for none), in the order of their ids.
statement transfer_rows(sqlite3* db, const std::filesystem::path& file,
                        std::optional<std::int64_t> after) {
    statement rows = prepare(db, file,
                             "SELECT id, timestamp, user_id, session_id, log_name, log_value "
                             "FROM user_event_log WHERE log_name IN (?1, ?2) AND id > ?3 "
                             "ORDER BY id");
    sqlite3_bind_text(rows.get(), 1, uploads_name.data(), static_cast<int>(uploads_name.size()),
                      SQLITE_STATIC);
    sqlite3_bind_text(rows.get(), 2, downloads_name.data(), static_cast<int>(downloads_name.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int64(rows.get(), 3, after.value_or(std::numeric_limits<std::int64_t>::min()));
    return rows;
}

template <typename Visit>
void for_each_row(sqlite3* db, const std::filesystem::path& file, std::optional<std::int64_t> after,
                  Visit&& visit) {
    const statement rows = transfer_rows(db, file, after);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        visit(rows.get(), sqlite3_column_int64(rows.get(), 0));
    }
    if (step != SQLITE_DONE) {
        fail(file, "cannot read the event log", db);
    }
}

// The earliest day of the rows after `after`, and the mark of the last of them; none when
// there is no such row.
std::optional<civil_date> first_new_day(sqlite3* db, const std::filesystem::path& file,
                                        std::int64_t after, std::optional<row_mark>& last) {
    std::optional<civil_date> first;
    for_each_row(db, file, after, [&](sqlite3_stmt* row, std::int64_t id) {
        if (id > last->id) {
            last = row_mark{id, check_of_row(row, 1)};
        }
        if (const auto when = moment_of(text_column(row, 1));
            when && (!first || when->date < *first)) {
            first = when->date;
        }
    });
    return first;
}

}  // namespace

// Every row read is matched against the log as one of this database's, so rows read again
// add nothing and a row new in a minute that the log holds rows of is still added: reading
// on after the last row read, the rows before it from the first day of the new rows on are
// read again with them (they count against the log, not as unreadable).
std::optional<row_mark> read_enigma(const std::filesystem::path& db_dir, source_read& found,
                                    const std::optional<row_mark>& before) {
    const std::filesystem::path system_file = db_dir / "system.sqlite3";
    const auto names = caller_names(db_dir / "user.sqlite3");
    for (const auto& [id, name] : names) {
        found.saw_caller(name);
    }
    const database db = open_read_only(system_file);
    const bool resume = before && still_holds(db.get(), system_file, *before);
    std::optional<row_mark> last = resume ? before : std::nullopt;
    std::optional<civil_date> from_day;
    if (resume) {
        from_day = first_new_day(db.get(), system_file, before->id, last);
        if (!from_day) {
            return last;
        }
    }
    for_each_row(db.get(), system_file, std::nullopt, [&](sqlite3_stmt* row, std::int64_t id) {
        const bool is_new = !resume || id > before->id;
        if (!is_new) {
            const auto when = moment_of(text_column(row, 1));
            if (!when || when->date < *from_day) {
                return;
            }
        } else if (!last || id > last->id) {
            last = row_mark{id, check_of_row(row, 1)};
        }
        found.replaying(!is_new);
        add_row(row, names, found);
    });
    found.replaying(false);
    return last;
}

}  // namespace import
