// The daily or per-node log files of a BBS's log directory, and reading one whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// True when `name` ends with ".log" in any case.
bool has_log_suffix(std::string_view name);

// True when `name` is six digits and ".log", as the daily logs are named.
bool is_daily_log_name(std::string_view name);

}  // namespace import
