// The new files.log: the old log's history from before the source's first day, then every
// transfer the source holds, in the order they happened.
#pragma once

#include <string>
#include <string_view>

#include "import/source_read.hpp"

namespace import {

// Orders the transfers by day and time of day, keeping the source's order among equals
// (across files, nodes and years).
void order_transfers(source_read& found);

// The whole new log, CR LF lines. `old_log` is the existing log as the door reads it (to a
// Ctrl-Z); its lines dated before the source's first day, or on that day before the time from
// which the source holds it, are kept in front, all of them when the source holds no day. A
// transfer too long to write as one line counts as unreadable.
std::string merged_log(std::string_view old_log, source_read& found);

}  // namespace import
