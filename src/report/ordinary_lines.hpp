// Counting ordinary lines a word (64 bytes) at a time. Nearly every line of a real log is
// ordinary: one piece (at most 78 raw bytes before its LF) with no NUL in it, so that each
// line is exactly one transfer and its searches see all of it. A run of them is counted
// from the block's marks alone, without looking at lines one by one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "report/log_marks.hpp"
#include "report/user_pattern.hpp"

namespace report {

struct line_counts {
    std::int64_t lines = 0;
    std::int64_t uploads = 0;
    // Lines holding the user name, for the substring rule.
    std::int64_t user_lines = 0;
    std::int64_t user_uploads = 0;
};

struct ordinary_run {
    // Just after the run's last newline; where it started when the line there is not
    // ordinary.
    std::size_t end;
    line_counts counts;
};

// Counts the run of ordinary lines that starts at the line start `at` and ends before
// `length`, from the block's marks.
ordinary_run count_ordinary_run(const mark_rows& rows, std::size_t at, std::size_t length,
                                const user_pattern& user);

}  // namespace report
