// The downloads and uploads of every caller the log names, for the top lists: a table of
// open addressing over the names, each kept once, since a log names few callers in
// millions of lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report {

struct caller_count {
    std::string name;
    std::int64_t downloads = 0;
    std::int64_t uploads = 0;

    friend bool operator==(const caller_count& a, const caller_count& b) = default;
};

class caller_table {
  public:
    caller_table();

    // Counts one transfer of `name`, which is not empty.
    void add(std::string_view name, bool upload) {
        caller_count& entry = entry_for(name);
        ++(upload ? entry.uploads : entry.downloads);
    }

    // Every caller counted, in no particular order.
    std::vector<caller_count> take() { return std::move(callers_); }

  private:
    caller_count& entry_for(std::string_view name);
    void grow();

    // Each slot holds the index of a caller plus one, or 0 when free.
    std::vector<std::uint32_t> slots_;
    std::vector<std::uint64_t> hashes_;
    std::vector<caller_count> callers_;
};

}  // namespace report
