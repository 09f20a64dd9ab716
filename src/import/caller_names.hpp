// The names of a source's callers, looked for in a line of files.log. The door counts a line
// for every caller whose name it holds, so a file name must end before another's name.
#pragma once

#include <bitset>
#include <cstddef>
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

    // Where in `line` the first name other than `own` starts that reaches past the first
    // `head` characters and that those characters do not already hold; npos when none does.
    std::size_t first_other(std::string_view line, std::size_t head, std::string_view own) const;

  private:
    void add(std::string_view name);
    bool may_start(std::string_view rest) const;

    // The forms written to the log that differ from the names given; names_ views them.
    std::deque<std::string> written_forms_;
    std::unordered_set<std::string_view> names_;
    // The names' lengths, shortest first, each once.
    std::vector<std::size_t> lengths_;
    // The first two bytes of the longer names and the one byte of one-letter names: a line
    // is looked up only where a name can start, so the cost does not grow with the callers.
    std::bitset<1U << 16U> first_pairs_;
    std::bitset<1U << 8U> single_bytes_;
};

}  // namespace import
