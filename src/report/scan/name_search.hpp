// How a kernel finds where the user name starts, worked out once from the name so that no
// log costs more than a bounded amount per byte, however much of it resembles the name.
//
// A word's possible starts are first the bytes with the name's first character there and
// its last character in place. They are narrowed down for all the word's bytes at once, a
// position of the name at a time, in one of three ways, chosen by the name:
//   - a name with a short repeat that it repeats at least twice, like "aaaa" or "ababab":
//     at the positions of its first repeat; then only the starts from which the bytes go
//     on repeating it for the rest of the name are left, found by doubling runs of
//     such bytes over the whole block;
//   - any other short name: at every position, which settles them; a word with few
//     possible starts compares each with the whole name instead;
//   - any other name: at the positions of a stretch of it that cannot occur twice within
//     half its length, which leaves a few starts in a word to compare with the whole name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "log_format.hpp"

namespace report {

class name_search {
  public:
    // What is left to do once a word's possible starts are narrowed down.
    enum class finish {
        nothing,  // every position of the name was checked
        compare,  // each start left is compared with the whole name
        repeats,  // the starts where the bytes go on with the name's repeat are left
    };

    // A name up to this long is short, and no other narrowing checks more positions: the
    // cost per byte is bounded whatever the name.
    static constexpr std::size_t stretch = 16;
    // The longest repeat that narrowing follows by doubling. A longer name with a longer
    // repeat has a stretch that cannot occur twice within half its length.
    static constexpr std::size_t longest_repeat = stretch / 2;
    // A word with at most this many possible starts compares each with the whole name,
    // unless the name has a short repeat.
    static constexpr int few_starts = 4;

    // Marks nothing for an empty name. Otherwise the name has at most longest_name
    // characters and neither a newline nor a NUL.
    explicit name_search(std::string_view name);

    std::string_view name() const { return name_; }

    // Whether the first and last characters in place leave nothing to check.
    bool ends_suffice() const { return name_.size() <= 2 && !ends_in_cr(); }

    // How a word's starts of the name are found: none for an empty name; by its first and
    // last characters alone; by settling those candidates word by word; or, for a name
    // with a short repeat, only once the runs of repeated bytes over the whole block are
    // known.
    enum class finding { none, by_ends, by_settling, after_runs };
    finding how_found() const {
        if (name_.empty()) {
            return finding::none;
        }
        if (ends_suffice()) {
            return finding::by_ends;
        }
        return then_ == finish::repeats ? finding::after_runs : finding::by_settling;
    }

    // The name's positions to check when narrowing, besides its first and last.
    std::span<const std::uint8_t> narrowing() const {
        return {narrowing_.data(), narrowing_count_};
    }

    finish then() const { return then_; }

    // For finish::repeats: the name's repeat.
    std::size_t repeat() const { return repeat_; }

    // The reader drops the CR of a CR LF, so a name ending in CR does not match there.
    bool ends_in_cr() const { return !name_.empty() && name_.back() == '\r'; }

  private:
    void check(std::size_t position);

    std::string_view name_;
    std::array<std::uint8_t, stretch> narrowing_{};
    std::size_t narrowing_count_ = 0;
    finish then_ = finish::nothing;
    std::size_t repeat_ = 0;
};

}  // namespace report
