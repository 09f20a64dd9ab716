// The scan of the BBS transfer log "files.log" into activity counters and period dates.
//
// The log is read as a DOS text file in pieces of at most 79 characters that end after a
// newline. Each piece is one transfer: an upload when it holds "U/L", a download
// otherwise, and the user's too when it holds the user name (case-sensitive substrings;
// an empty name matches every piece). The period runs from the date at the start of the
// first piece to the date left in the read buffer by the last one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/byte_source.hpp"

namespace report {

// MM/DD/YY and a terminating zero, copied from a line's YYMMDD as raw bytes; all zero
// until set. Bytes past a zero inside it are not shown.
using period_date = std::array<char, sizeof "MM/DD/YY">;

struct activity {
    // Whole log. Counted in 64 bits so that a log of any size reports exact numbers.
    std::int64_t total = 0;
    std::int64_t uploaded = 0;
    std::int64_t downloaded = 0;
    // Lines that hold the user name.
    std::int64_t user_total = 0;
    std::int64_t user_uploaded = 0;
    std::int64_t user_downloaded = 0;
    // First and last line of the log.
    period_date start_date{};
    period_date end_date{};

    friend bool operator==(const activity& a, const activity& b) = default;
};

// The shown part of a date: up to its first zero byte.
inline std::string_view shown(const period_date& date) {
    std::size_t length = 0;
    while (length < date.size() && date[length] != '\0') {
        ++length;
    }
    return {date.data(), length};
}

// Scans a whole log, one piece at a time: the plain way, which the fast scan must match.
activity scan_by_pieces(xferbar::dos::byte_source& log, std::string_view user);

// Scans a whole log a block at a time; the same result as scan_by_pieces, at about the
// cost of reading the log, whatever the log holds and whatever the user name.
activity scan_log(xferbar::dos::byte_source& log, std::string_view user);

}  // namespace report
