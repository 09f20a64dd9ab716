// Counting the lines of whole words (64 bytes) of ordinary lines from their marks alone.
// Nearly every line of a real log is ordinary: one piece (at most 78 raw bytes before its
// LF) with no NUL in it, so that each line is exactly one transfer and its searches see
// all of it. The kernels count such words as they mark them; the scan takes over where a
// word is not plain.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "report/bit_rows.hpp"
#include "report/log_pieces.hpp"

namespace report {

struct line_counts {
    std::int64_t lines = 0;
    std::int64_t uploads = 0;
    // Lines holding the user name, for the substring rule.
    std::int64_t user_lines = 0;
    std::int64_t user_uploads = 0;
};

// The longest ordinary line in raw bytes before its LF: a piece's characters less its newline.
// A 78-character line with a CR before its LF is ordinary too but is left to the careful way,
// which costs nothing.
inline constexpr std::size_t longest_ordinary = piece_chars - 1;

// The newlines of the lines that hold a mark. Added to the marks, the lines' other bytes
// carry each mark up to its line's newline, where the carry stops: one addition finds them
// all. The carry out of a word reaches only the first newline of the next one, so it is
// applied there instead of added, which keeps it off the addition's path.
class marked_lines {
  public:
    bit_word next(bit_word newlines, bit_word marks) {
        bit_word sum = 0;
        const bit_word overflow = __builtin_add_overflow(~newlines, marks, &sum) ? 1 : 0;
        // Arithmetic rather than branches: whether a carry comes is as good as random.
        const bit_word first_newline = newlines & (~newlines + 1);
        const bit_word ends = (sum & newlines) | (first_newline & (bit_word{0} - carry_));
        // Without a newline the word's marks overflow the addition themselves.
        carry_ = overflow | (carry_ & (newlines == 0 ? 1 : 0));
        return ends;
    }

    bool carrying() const { return carry_ != 0; }

  private:
    bit_word carry_ = 0;
};

class plain_words {
  public:
    // `open`: how many bytes the line that goes on into the next word has had so far.
    explicit plain_words(std::size_t open = 0) : open_(open) {}

    // Takes the next word's marks when the word is plain: no NUL, and no line in it longer
    // than an ordinary one. False, taking nothing, when it is not.
    bool take(bit_word newlines, bit_word nuls, bit_word uploads, bit_word starts) {
        if ((nuls != 0) |
            (open_ + static_cast<std::size_t>(std::countr_zero(newlines)) > longest_ordinary)) {
            return false;
        }
        count(newlines, uploads, starts);
        open_ = newlines != 0 ? static_cast<std::size_t>(std::countl_zero(newlines))
                              : open_ + word_bits;
        return true;
    }

    // Counts the lines that end in a word, whatever it holds.
    void count(bit_word newlines, bit_word uploads, bit_word starts) {
        const bit_word upload_ends = upload_lines_.next(newlines, uploads);
        counts_.lines += std::popcount(newlines);
        counts_.uploads += std::popcount(upload_ends);
        // The user's lines are few: most words have no part in one.
        if (starts != 0 || user_lines_.carrying()) {
            const bit_word user_ends = user_lines_.next(newlines, starts);
            counts_.user_lines += std::popcount(user_ends);
            counts_.user_uploads += std::popcount(user_ends & upload_ends);
        }
    }

    std::size_t open() const { return open_; }
    void set_open(std::size_t open) { open_ = open; }
    const line_counts& counts() const { return counts_; }

  private:
    std::size_t open_;
    line_counts counts_;
    marked_lines upload_lines_;
    marked_lines user_lines_;
};

}  // namespace report
