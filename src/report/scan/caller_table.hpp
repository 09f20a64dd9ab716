// The downloads and uploads of every caller the log names, for the top lists: tables of
// open addressing over the names, each name kept once, since a log names few callers in
// millions of lines. A name of up to 16 bytes, nearly every caller's, is its own key in
// two words, compared without a branch on its bytes; a longer one is kept by its hash.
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

// The bytes of a short name that the table may read: the 16 from its start, also past its
// end, which the walk's buffer holds.
inline constexpr std::size_t short_name_bytes = 16;

class caller_table {
  public:
    caller_table();

    // Counts one transfer of `name`, which is not empty and whose first short_name_bytes
    // bytes may be read whatever its size.
    void add(std::string_view name, bool upload);

    // Every caller counted, in no particular order.
    std::vector<caller_count> take() { return std::move(callers_); }

  private:
    // A short name's bytes in two words, those past its end cleared.
    struct short_key {
        std::uint64_t low;
        std::uint64_t high;
        std::uint64_t size;
        bool operator==(const short_key&) const = default;
    };
    struct short_slot {
        short_key key;
        // The caller's index plus one, or 0 when free.
        std::size_t caller;
    };
    struct long_slot {
        std::uint64_t hash;
        std::size_t caller;
    };

    std::size_t short_caller(std::string_view name);
    std::size_t long_caller(std::string_view name);
    std::size_t new_caller(std::string_view name);

    std::vector<short_slot> short_slots_;
    std::size_t short_used_ = 0;
    std::vector<long_slot> long_slots_;
    std::size_t long_used_ = 0;
    std::vector<caller_count> callers_;
};

}  // namespace report
