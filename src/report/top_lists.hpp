// The callers with the most downloads and with the most uploads, and the caller's own place
// in each ranking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/scan/caller_table.hpp"

namespace report {

struct ranked_caller {
    std::string name;
    std::int64_t count = 0;

    friend bool operator==(const ranked_caller& a, const ranked_caller& b) = default;
};

struct top_list {
    // The first callers of the ranking, most first, ties in the byte order of their names.
    std::vector<ranked_caller> ranked;
    // How many callers have at least one such transfer.
    std::size_t callers = 0;
    // The caller's place in the whole ranking (1 the first), or nothing when the caller has
    // no such transfer.
    std::optional<std::size_t> place;
    std::int64_t own_count = 0;
};

struct top_lists {
    top_list downloads;
    top_list uploads;
};

// The first `length` of each ranking of `callers`, and the place of the caller named
// exactly `caller` in each.
top_lists rank_callers(const std::vector<caller_count>& callers, std::string_view caller,
                       std::size_t length);

}  // namespace report
