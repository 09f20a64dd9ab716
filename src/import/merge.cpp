#include "import/merge.hpp"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "files_log/files_log.hpp"
#include "import/civil_date.hpp"
#include "import/log_line.hpp"
#include "import/source_files.hpp"

namespace import {
namespace {

constexpr std::string_view line_end = "\r\n";

// The door stops reading at a Ctrl-Z, so nothing after one is part of the log.
std::string_view as_door_reads(std::string_view log) {
    constexpr char end_of_file_mark = '\x1A';
    return log.substr(0, log.find(end_of_file_mark));
}

bool kept(std::string_view line, const std::optional<civil_date>& first_day) {
    if (!first_day) {
        return true;
    }
    const auto date = date_of_yymmdd(line.substr(0, files_log::date_places));
    return date && *date < *first_day;
}

// Every caller the source names, once.
std::vector<std::string_view> callers_of(const source_read& found) {
    std::unordered_set<std::string_view> seen;
    std::vector<std::string_view> callers;
    for (const transfer& t : found.transfers()) {
        if (seen.insert(t.caller).second) {
            callers.push_back(t.caller);
        }
    }
    return callers;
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
    for_each_line(as_door_reads(old_log), [&](std::string_view line) {
        if (kept(line, found.first_day())) {
            log += line;
            log += line_end;
        }
    });
    order_transfers(found);
    const std::vector<std::string_view> callers = callers_of(found);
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
