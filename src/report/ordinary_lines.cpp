#include "report/ordinary_lines.hpp"

#include <bit>

namespace report {
namespace {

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
        if (first + static_cast<std::size_t>(std::countr_zero(newlines)) - end_ >
            longest_ordinary) {
            return false;
        }
        words_.count(newlines, rows.upload[word] & inside,
                     find_user_ ? rows.user[word] & inside : bit_word{0});
        if (newlines != 0) {
            end_ = first + word_bits - static_cast<std::size_t>(std::countl_zero(newlines));
        }
        return nuls == 0;
    }

    // Takes whole words from `word` on while they are plain; returns the first word it did
    // not take.
    template <bool find_user>
    std::size_t take_plain(const mark_rows& rows, std::size_t word, std::size_t words) {
        words_.set_open(word * word_bits - end_);
        for (; word < words; ++word) {
            if (!words_.take(rows.line_end[word], rows.nul[word], rows.upload[word],
                             find_user ? rows.user[word] : bit_word{0})) {
                break;
            }
        }
        end_ = word * word_bits - words_.open();
        return word;
    }

    ordinary_run result() const { return {end_, words_.counts()}; }

  private:
    std::size_t end_;
    bool find_user_;
    plain_words words_;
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
