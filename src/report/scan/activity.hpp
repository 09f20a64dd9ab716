// What a scan of the transfer log finds: the activity counters and the period dates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

}  // namespace report
