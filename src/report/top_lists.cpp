/*
 * Builds the download and the upload ranking with the same routine, told apart only by the count
 * member it is given. Each ranking is sorted in full before it is cut, so the caller's place is
 * exact even below the part shown.
 */
#include "report/top_lists.hpp"

#include <algorithm>

namespace report {
namespace {

top_list rank_by(const std::vector<caller_count>& callers, std::string_view caller,
                 std::size_t length, std::int64_t caller_count::*count) {
    std::vector<const caller_count*> order;
    for (const caller_count& entry : callers) {
        // A zero count stays out, so it adds nothing to `callers` and leaves `place` empty.
        if (entry.*count > 0) {
            order.push_back(&entry);
        }
    }
    std::sort(order.begin(), order.end(), [count](const caller_count* a, const caller_count* b) {
        return a->*count != b->*count ? a->*count > b->*count : a->name < b->name;
    });
    top_list list;
    list.callers = order.size();
    // Runs past `length` to find the caller's place.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i < length) {
            list.ranked.push_back({order[i]->name, order[i]->*count});
        }
        if (order[i]->name == caller) {
            list.place = i + 1;
            list.own_count = order[i]->*count;
        }
    }
    return list;
}

}  // namespace

top_lists rank_callers(const std::vector<caller_count>& callers, std::string_view caller,
                       std::size_t length) {
    return {rank_by(callers, caller, length, &caller_count::downloads),
            rank_by(callers, caller, length, &caller_count::uploads)};
}

}  // namespace report
