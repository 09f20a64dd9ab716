// Counting ordinary lines a word (64 bytes) at a time. Nearly every line of a real log is
// ordinary: one piece (at most 78 raw bytes before its LF) with no NUL in it, so that each
// line is exactly one transfer and its searches see all of it. A run of them is counted
// from the marks alone, without looking at lines one by one: the kernels feed it as they
// mark a block, and the scan from the stored marks after a piece that was not ordinary.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "report/bit_rows.hpp"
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

// The newlines of the lines that hold a mark. Added to the marks, the lines' other bytes
// carry each mark up to its line's newline, where the carry stops: one addition finds them
// all, and its carry goes on into the next word.
class marked_lines {
  public:
    bit_word next(bit_word newlines, bit_word marks) {
        bit_word sum = 0;
        const bool first = __builtin_add_overflow(~newlines, marks, &sum);
        const bool second = __builtin_add_overflow(sum, carry_, &sum);
        carry_ = (first || second) ? 1 : 0;
        return sum & newlines;
    }
    bool idle(bit_word marks) const { return marks == 0 && carry_ == 0; }

  private:
    bit_word carry_ = 0;
};

// The user-name starts of a word that the whole name follows. Only a name ending in CR can
// reach a line's end, and only a CR that is not the one of a CR LF belongs to the line.
bit_word true_starts(bit_word starts, const char* bytes, std::size_t word, std::string_view name);

// Counts the run of ordinary lines of a block that starts at the line start `at`, word by
// word, until a line that is not ordinary or the block's `length`.
class ordinary_counter {
  public:
    ordinary_counter(std::size_t at, std::size_t length, const user_pattern& user)
        : at_(at), length_(length), end_(at), find_user_(user.rule == user_rule::substring) {}

    // Takes the marks of word `word`, the next one; false once the run has ended.
    bool take(std::size_t word, bit_word newlines, bit_word nuls, bit_word uploads,
              bit_word starts) {
        const std::size_t first = word * word_bits;
        if (first >= length_) {
            return false;
        }
        bit_word inside = ~bit_word{0};
        if (at_ > first) {
            inside &= bits_from(at_);
        }
        if (length_ - first < word_bits) {
            inside &= low_bits(length_ - first);
        }
        newlines &= inside;
        nuls &= inside;
        if (nuls != 0) {
            // Only the lines that end before the first NUL.
            newlines &= low_bits(static_cast<std::size_t>(std::countr_zero(nuls)));
        }
        // Only the line that began before this word can be too long: its end, or this
        // word's end while it goes on.
        if (first + static_cast<std::size_t>(std::countr_zero(newlines)) - end_ > longest) {
            return false;
        }
        const bit_word upload_ends = upload_lines_.next(newlines, uploads & inside);
        counts_.lines += std::popcount(newlines);
        counts_.uploads += std::popcount(upload_ends);
        starts = find_user_ ? starts & inside : 0;
        if (!user_lines_.idle(starts)) {
            const bit_word user_ends = user_lines_.next(newlines, starts);
            counts_.user_lines += std::popcount(user_ends);
            counts_.user_uploads += std::popcount(user_ends & upload_ends);
        }
        if (newlines != 0) {
            end_ = first + word_bits - static_cast<std::size_t>(std::countl_zero(newlines));
        }
        return nuls == 0;
    }

    // Just after the run's last newline; where it started when the line there is not
    // ordinary.
    std::size_t end() const { return end_; }
    const line_counts& counts() const { return counts_; }

  private:
    // The longest ordinary line in raw bytes before its LF. A 78-character line with a CR
    // before its LF is ordinary too but is left to the careful way, which costs nothing.
    static constexpr std::size_t longest = 78;

    std::size_t at_;
    std::size_t length_;
    std::size_t end_;
    bool find_user_;
    line_counts counts_;
    marked_lines upload_lines_;
    marked_lines user_lines_;
};

struct ordinary_run {
    std::size_t end;
    line_counts counts;
};

// Counts the run of ordinary lines at line start `at` from the block's marks.
ordinary_run count_ordinary_run(const mark_rows& rows, std::size_t at, std::size_t length,
                                const user_pattern& user);

}  // namespace report
