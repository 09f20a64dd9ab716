// The daily or per-node log files of a BBS's log directory, and reading one whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/civil_date.hpp"
#include "import/source_read.hpp"

namespace import {

// Every regular file in `dir` whose name `wanted` accepts, in name order. Throws
// source_error when the directory cannot be listed.
std::vector<std::filesystem::path> files_in(const std::filesystem::path& dir,
                                            bool (*wanted)(std::string_view name));

// The whole of a file, byte for byte. Throws source_error when it cannot be read.
std::string read_whole(const std::filesystem::path& file);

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

// Reads every daily log in `dir` with `read_day`, each for the day that `date_of` finds in
// its file's name.
void read_daily_logs(const std::filesystem::path& dir,
                     std::optional<civil_date> (*date_of)(std::string_view name),
                     void (*read_day)(std::string_view text, std::optional<civil_date> day,
                                      source_read& found),
                     source_read& found);

// True when `name` ends with ".log" in any case.
bool has_log_suffix(std::string_view name);

// True when `name` is six digits and ".log", as the daily logs are named.
bool is_daily_log_name(std::string_view name);

}  // namespace import
