// The scan of the BBS transfer log "files.log" into activity counters and period dates.
//
// The log is read as a DOS text file in pieces of at most 79 characters that end after a
// newline. Each piece is one transfer: an upload when it holds "U/L", a download
// otherwise, and the user's too when it holds the user name (case-sensitive substrings;
// an empty name matches every piece). The period runs from the date at the start of the
// first piece to the date left in the read buffer by the last one.
#pragma once

#include <optional>
#include <string_view>

#include "platform/byte_source.hpp"
#include "report/activity.hpp"
#include "report/log_pieces.hpp"

namespace report {

inline constexpr char log_name[] = "files.log";
inline constexpr std::string_view upload_marker = "U/L";

// Scans a whole log, one piece at a time.
activity scan_by_pieces(xferbar::dos::byte_source& log, std::string_view user);

// Scans a whole log a block at a time; the same result as scan_by_pieces, much faster.
activity scan_log(xferbar::dos::byte_source& log, std::string_view user);

// Opens "files.log" in the working directory and scans it. When it cannot be opened,
// prints "\nCan't open files.log\n" and returns nothing.
std::optional<activity> search_file(std::string_view user);

}  // namespace report
