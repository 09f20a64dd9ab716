// One file transfer as a BBS's own log records it, before it becomes a line of files.log.
#pragma once

#include <cstdint>
#include <string>

#include "import/civil_date.hpp"

namespace import {

enum class direction { upload, download };

struct transfer {
    civil_date date;
    // Minutes after midnight shown on the line, or -1 when the source gives no time for it.
    int shown_minutes = -1;
    // Seconds after midnight that order the day's transfers; -1 puts a transfer first in its
    // day (a session begun the day before its log's day).
    int order_seconds = -1;
    std::string caller;
    direction dir = direction::download;
    // Empty when the source names no file.
    std::string file;

    friend bool operator==(const transfer&, const transfer&) = default;
};

// Bits of an order key below the day: a day's seconds, and one more for "no time".
inline constexpr unsigned order_bits = 18;

// The key that orders transfers and the log's lines: the day, then the seconds after
// midnight (-1 when the time is unknown, which puts it first in its day).
inline std::uint64_t order_key(civil_date day, int seconds) {
    const auto number = static_cast<std::uint64_t>(day.year * 10000 + day.month * 100 + day.day);
    return number << order_bits | static_cast<std::uint64_t>(seconds + 1);
}

// The key of the lines of files.log a transfer may be written among: its day and the time
// the line shows.
inline std::uint64_t shown_key(const transfer& t) {
    return order_key(t.date, t.shown_minutes >= 0 ? t.shown_minutes * 60 : -1);
}

}  // namespace import
