// The daily or per-node log files of a BBS's log directory, and reading each from where the
// last run stopped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/civil_date.hpp"
#include "import/source_read.hpp"
#include "import/source_state.hpp"

namespace import {

// Calls `line` for each line of `text`, without its LF and a CR before it.
template <typename Visit>
void for_each_line(std::string_view text, Visit&& line) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view one = text.substr(0, end);
        if (!one.empty() && one.back() == '\r') {
            one.remove_suffix(1);
        }
        line(one);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
}

// Reads one day's log line by line with a `Reader`, made from the day and `found`, after
// telling `found` that the source holds that day.
template <typename Reader>
void read_daily_log(std::string_view text, std::optional<civil_date> day, source_read& found) {
    if (day) {
        found.saw_day(*day);
    }
    Reader reader(day, found);
    for_each_line(text, [&reader](std::string_view line) { reader.line(line); });
}

// The lines of a file from an offset on, a block at a time, each with where it starts.
class line_cursor {
  public:
    // Reads from `from` up to `to` or the file's end into `buffer`, which the reading of one
    // file after another keeps, so that its memory is taken, and cleared, once.
    line_cursor(int fd, std::uint64_t from, std::string& buffer, std::uint64_t to = UINT64_MAX)
        : fd_(fd), position_(from), read_at_(from), to_(to), buffer_(buffer) {}

    // The next line without its LF and a CR before it; false at the file's end. `whole`
    // is false for a last line that no LF ends yet. A line longer than a mebibyte is read
    // to its end and given as its first bytes, with overlong() true.
    bool next(std::string_view& line, std::uint64_t& start, bool& whole);
    bool overlong() const { return overlong_; }
    // Just past the last line given.
    std::uint64_t position() const { return position_; }
    // The errno of a read that failed, or 0.
    int error() const { return error_; }

  private:
    bool fill();
    bool take_overlong(std::string_view& line, std::size_t end, bool& whole);
    bool skip_rest_of_line();
    // What the buffer holds that no line given took.
    std::string_view unread() const { return {buffer_.data() + at_, held_ - at_}; }

    int fd_;
    std::uint64_t position_;
    std::uint64_t read_at_;
    std::uint64_t to_;
    std::string& buffer_;
    std::size_t at_ = 0;
    // How much of buffer_ the reads filled: the rest is room for the next read, kept so that
    // no read zeroes its bytes first.
    std::size_t held_ = 0;
    bool ended_ = false;
    bool overlong_ = false;
    std::string overlong_head_;
    int error_ = 0;
};

// One BBS's text logs: which files, the day a file is named for, its reader, and where a
// session opens (Synchronet's time line; otherwise the line where the reader notes a caller).
struct text_logs {
    bool (*wanted)(std::string_view name);
    std::optional<civil_date> (*day_of)(std::string_view name);  // nullptr: lines carry dates
    reader_maker make_reader;
    std::string_view session_line_start;  // empty: the line where a caller is noted
};

using say_line = std::function<void(std::string_view)>;

// Reads what is new in every log of `dir` that `logs` wants into `found`, after the marks
// of the last run (`before`), and gives the marks for the next. A file that vanishes before
// it is read is skipped with a line to `say`. Throws source_error when the directory or a
// file cannot be read.
std::vector<file_mark> read_new_lines(const std::filesystem::path& dir, const text_logs& logs,
                                      const std::vector<file_mark>& before, source_read& found,
                                      const say_line& say);

// True when `name` ends with ".log" in any case.
bool has_log_suffix(std::string_view name);

// True when `name` is six digits and ".log", as the daily logs are named.
bool is_daily_log_name(std::string_view name);

// True when `name` is "node", anything, ".log", in any case, as Mystic names its node logs.
bool is_node_log_name(std::string_view name);

}  // namespace import
