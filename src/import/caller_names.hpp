// The names of a source's callers, looked for in a line of files.log. The door counts a line
// for every caller whose name it holds, so a file name must end before another's name.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace import {

class caller_names {
  public:
    caller_names() = default;
    // The views must outlive this object. A name is looked for both as the BBS gives it to
    // the door and as a line of files.log holds it, where the two differ.
    explicit caller_names(std::span<const std::string_view> names);
    caller_names(const caller_names&) = delete;
    caller_names& operator=(const caller_names&) = delete;

    // Where in `line` the first name other than `own` (as the BBS gives it, and as the log
    // holds it: `own_written`) starts that reaches past the first `head` characters and that
    // those characters do not already hold; npos when none does.
    std::size_t first_other(std::string_view line, std::size_t head, std::string_view own,
                            std::string_view own_written) const;

    // The size of the shortest such name that starts at `at`, or 0 when none does.
    std::size_t other_size_at(std::string_view line, std::size_t at, std::size_t head,
                              std::string_view own, std::string_view own_written) const;

  private:
    void add(std::string_view name);
    // The line's head and the caller's own name in both forms.
    struct own_forms {
        std::size_t head;
        std::string_view given;
        std::string_view written;
    };
    std::size_t other_at(std::string_view line, std::size_t at, std::size_t key,
                         const own_forms& own) const;
    void make_skips();
    std::size_t first_by_skips(std::string_view line, std::size_t from, const own_forms& own) const;

    // The forms written to the log that differ from the names given; names_ views them.
    std::deque<std::string> written_forms_;
    std::unordered_set<std::string_view> names_;
    std::size_t longest_ = 0;
    // The names by their first two bytes (one byte for one-letter names, which sort first),
    // shortest first: the names that start with `pair` are those from starts_[pair] up to
    // starts_[pair + 1]. A line is looked at only where first_pairs_ or single_bytes_ says
    // that a name can start, so the cost of a line does not grow with the callers.
    std::vector<std::string_view> by_start_;
    std::vector<std::uint32_t> starts_;
    std::bitset<1U << 16U> first_pairs_;
    std::bitset<1U << 8U> single_bytes_;
    bool any_single_ = false;
    // With no name shorter than shortest_, a line is looked at in windows of that many
    // bytes: skip_[pair] is how far the window may move on when its last two bytes are
    // `pair` without passing the start of a name (0: a name may start where it stands).
    // Empty when the names are too short for this to pay.
    std::size_t shortest_ = 0;
    std::vector<std::uint8_t> skip_;
};

}  // namespace import
