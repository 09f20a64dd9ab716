// Counting a run of ordinary lines from the block's marks, a word (64 bytes) at a time,
// from any line start in the block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "report/log_marks.hpp"
#include "report/plain_words.hpp"
#include "report/user_pattern.hpp"

namespace report {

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
