#include "import/merge.hpp"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "files_log/files_log.hpp"
#include "import/civil_date.hpp"
#include "import/log_line.hpp"
#include "import/source_files.hpp"
#include "import/text_fields.hpp"

namespace import {
namespace {

constexpr std::string_view line_end = "\r\n";

// The door stops reading at a Ctrl-Z, so nothing after one is part of the log.
std::string_view as_door_reads(std::string_view log) {
    constexpr char end_of_file_mark = '\x1A';
    return log.substr(0, log.find(end_of_file_mark));
}

// The old line's HH:MM after its date, or -1 when it shows none.
int minutes_of_line(std::string_view line) {
    constexpr std::size_t clock_at = files_log::date_places + 1;
    constexpr std::size_t clock_size = std::string_view("HH:MM").size();
    return line.size() < clock_at ? -1 : minutes_of_clock(line.substr(clock_at, clock_size));
}

// A line dated before the source's first day, or on it before the source's oldest row.
bool kept(std::string_view line, const source_read& found) {
    const std::optional<civil_date>& first_day = found.first_day();
    if (!first_day) {
        return true;
    }
    const auto date = date_of_yymmdd(line.substr(0, files_log::date_places));
    if (!date || *first_day < *date) {
        return false;
    }
    if (*date < *first_day) {
        return true;
    }
    const int minutes = minutes_of_line(line);
    return minutes >= 0 && minutes < found.first_minutes();
}

// The caller of an old line: what stands between its date (and the time after it, HH:MM or
// HH:MM:SS) and the first U/L or D/L that stands as a word; empty when the line has none.
std::string_view caller_of_old_line(std::string_view line) {
    if (!date_of_yymmdd(line)) {
        return {};
    }
    std::string_view rest = line.substr(files_log::date_places);
    const std::size_t marker = std::min(find_word(rest, files_log::upload_marker),
                                        find_word(rest, files_log::download_marker));
    if (marker == std::string_view::npos) {
        return {};
    }
    rest = rest.substr(0, marker);
    std::string_view after_clock = rest;
    const std::string_view first = next_word(after_clock);
    if (minutes_of_clock(first) >= 0 || seconds_of_clock(first) >= 0) {
        rest = after_clock;
    }
    return trim(rest);
}

}  // namespace

void order_transfers(source_read& found) {
    auto& transfers = found.transfers();
    std::stable_sort(transfers.begin(), transfers.end(), [](const transfer& a, const transfer& b) {
        if (a.date != b.date) {
            return a.date < b.date;
        }
        return a.order_seconds < b.order_seconds;
    });
}

std::string merged_log(std::string_view old_log, source_read& found) {
    std::string log;
    // The door counts a line for every caller whose name it holds: the source's callers and
    // those of the history kept, whom the source may no longer name.
    std::unordered_set<std::string_view> known(found.callers().begin(), found.callers().end());
    for_each_line(as_door_reads(old_log), [&](std::string_view line) {
        if (!kept(line, found)) {
            return;
        }
        log += line;
        log += line_end;
        if (const std::string_view caller = caller_of_old_line(line); !caller.empty()) {
            known.insert(caller);
        }
    });
    order_transfers(found);
    const std::vector<std::string_view> names(known.begin(), known.end());
    const caller_names callers(names);
    for (const transfer& t : found.transfers()) {
        if (const auto line = log_line(t, callers)) {
            log += *line;
            log += line_end;
        } else {
            found.unreadable();
        }
    }
    return log;
}

}  // namespace import
