// The scan of the BBS transfer log "files.log" into activity counters and period dates.
//
// The log is read as a DOS text file in pieces of at most 79 characters that end after a
// newline. Each piece is one transfer: an upload when it holds "U/L", a download
// otherwise, and the user's too when it holds the user name `name` (case-sensitive substrings;
// an empty name matches every piece). The period runs from the date at the start of the
// first piece to the date left in the read buffer by the last one.
#pragma once

#include <string_view>

#include "platform/byte_source.hpp"
#include "report/scan/activity.hpp"

namespace report {

// Scans a whole log, one piece at a time: the plain way, which the fast scan must match.
activity scan_by_pieces(xferbar::dos::byte_source& log, std::string_view name);

// Scans a whole log a block at a time; the same result as scan_by_pieces, at about the
// cost of reading the log, whatever the log holds and whatever the user name.
activity scan_log(xferbar::dos::byte_source& log, std::string_view name);

}  // namespace report
