#include "report/ordinary_lines.hpp"

#include <bit>

namespace report {
namespace {

// The longest ordinary line in raw bytes before its LF. A 78-character line with a CR before
// its LF is ordinary too but is left to the careful way, which costs nothing.
constexpr std::size_t longest = 78;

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

  private:
    bit_word carry_ = 0;
};

class run_counter {
  public:
    run_counter(std::size_t at, bool find_user) : end_(at), find_user_(find_user) {}

    // Takes word `word`, of which only the bits in `inside` belong to the block past the
    // run's start; false once the run has ended.
    bool take(const mark_rows& rows, std::size_t word, bit_word inside) {
        bit_word newlines = rows.line_end[word] & inside;
        const bit_word nuls = rows.nul[word] & inside;
        if (nuls != 0) {
            // Only the lines that end before the first NUL.
            newlines &= low_bits(static_cast<std::size_t>(std::countr_zero(nuls)));
        }
        // Only the line that began before this word can be too long: up to its end, or to
        // this word's end while it goes on.
        const std::size_t first = word * word_bits;
        if (first + static_cast<std::size_t>(std::countr_zero(newlines)) - end_ > longest) {
            return false;
        }
        count(newlines, rows.upload[word] & inside,
              find_user_ ? rows.user[word] & inside : bit_word{0});
        if (newlines != 0) {
            end_ = first + word_bits - static_cast<std::size_t>(std::countl_zero(newlines));
        }
        return nuls == 0;
    }

    // Takes whole words from `word` on, as long as they are plainly ordinary: no NUL and
    // no line longer than an ordinary one. This is where nearly all of a log is counted, so
    // it tracks only how many bytes the current line has had so far. Returns the first
    // word it did not take.
    template <bool find_user>
    std::size_t take_plain(const mark_rows& rows, std::size_t word, std::size_t words) {
        std::size_t open = word * word_bits - end_;
        for (; word < words; ++word) {
            const bit_word newlines = rows.line_end[word];
            if ((rows.nul[word] != 0) |
                (open + static_cast<std::size_t>(std::countr_zero(newlines)) > longest)) {
                break;
            }
            count(newlines, rows.upload[word], find_user ? rows.user[word] : bit_word{0});
            open = newlines != 0 ? static_cast<std::size_t>(std::countl_zero(newlines))
                                 : open + word_bits;
        }
        end_ = word * word_bits - open;
        return word;
    }

    ordinary_run result() const { return {end_, counts_}; }

  private:
    void count(bit_word newlines, bit_word uploads, bit_word starts) {
        const bit_word upload_ends = upload_lines_.next(newlines, uploads);
        const bit_word user_ends = user_lines_.next(newlines, starts);
        counts_.lines += std::popcount(newlines);
        counts_.uploads += std::popcount(upload_ends);
        counts_.user_lines += std::popcount(user_ends);
        counts_.user_uploads += std::popcount(user_ends & upload_ends);
    }

    std::size_t end_;
    bool find_user_;
    line_counts counts_;
    marked_lines upload_lines_;
    marked_lines user_lines_;
};

}  // namespace

// Counting bits is one instruction where the processor has it, chosen when the program runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v3", "popcnt", "default")))
#endif
ordinary_run
count_ordinary_run(const mark_rows& rows, std::size_t at, std::size_t length,
                   const user_pattern& user) {
    const bool find_user = user.rule == user_rule::substring;
    run_counter counter(at, find_user);
    if (length <= at) {
        return counter.result();
    }
    // The first word, from the run's start; then the words wholly inside the block; then
    // the part of a word at the block's end.
    std::size_t word = at / word_bits;
    bit_word first_bits = bits_from(at);
    if (length - word * word_bits < word_bits) {
        first_bits &= low_bits(length - word * word_bits);
    }
    if (!counter.take(rows, word, first_bits)) {
        return counter.result();
    }
    const std::size_t whole_words = length / word_bits;
    ++word;
    if (word < whole_words) {
        word = find_user ? counter.take_plain<true>(rows, word, whole_words)
                         : counter.take_plain<false>(rows, word, whole_words);
    }
    // What the plain words left: a NUL, a long line or the block's end.
    while (word * word_bits < length &&
           counter.take(rows, word, low_bits(std::min(length - word * word_bits, word_bits)))) {
        ++word;
    }
    return counter.result();
}

}  // namespace report
