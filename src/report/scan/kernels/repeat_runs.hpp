// The stage that settles the starts of a name with a short repeat, like "aaaa" or
// "ababab": of the candidates, only those from which the bytes go on repeating it for the
// rest of the name. The marking loop gives it, for each word, the bytes equal to
// the byte a repeat further on; after the loop it finds the runs of such bytes long enough
// by doubling the length each bit stands for, over the whole block at once.
//
// Part of a kernel's body (kernel_body.hpp), compiled inside each kernel's namespace over
// its vector type `vector`.
#pragma once

#include "kernels/byte_scanners.hpp"

class repeat_runs {
  public:
    // The runs reach at most this many words past a word.
    static constexpr std::size_t run_words = 2;
    static_assert(longest_name - 1 <= run_words * word_bits, "a run fits in the words after it");
    // How far past a word's first byte it reads: its last words' bytes are compared with
    // those a repeat on.
    static constexpr std::size_t reach = (run_words + 1) * word_bits + name_search::longest_repeat;

    explicit repeat_runs(const name_search& search)
        : repeat_(search.repeat()), count_(search.name().size() - search.repeat()) {}

    // The word's bytes that equal the byte a repeat further on.
    bit_word word(const char* at) const {
        return word_bits_of(at, [this](const char* p) {
            return vector::bits(vector::equal(vector::load(p), vector::load(p + repeat_)));
        });
    }

    void keep(std::size_t w, bit_word same) { runs()[w] = same; }

    // Once the loop has kept the block's `words` words: the words after them, whose runs
    // go on past the block, and then the runs of the length the name needs.
    void finish(const char* data, std::size_t words) {
        for (std::size_t w = words; w < words + run_words; ++w) {
            keep(w, word(data + w * word_bits));
        }
        find_runs(words + run_words);
    }

    // The bytes of word `w` from which each of the next bytes the name needs equals the
    // byte a repeat further on.
    bit_word repeating(std::size_t w) const { return rows_[runs_][w]; }

  private:
    // Runs of count_ set bits, found by doubling the length of the run each bit stands for,
    // the whole row at a time.
    void find_runs(std::size_t words) {
        std::size_t covered = 1;
        for (; 2 * covered <= count_; covered *= 2) {
            keep_runs(words, covered);
        }
        if (covered < count_) {
            keep_runs(words, count_ - covered);
        }
    }

    // Keeps the bits whose run goes on `by` bits further; `by` is less than a word.
    void keep_runs(std::size_t words, std::size_t by) {
        const std::size_t back = word_bits - by;
        const bit_word* const from = runs();
        bit_word* const to = rows_[1 - runs_].data();
        for (std::size_t i = 0; i + 1 < words; ++i) {
            to[i] = from[i] & ((from[i] >> by) | (from[i + 1] << back));
        }
        to[words - 1] = from[words - 1] & (from[words - 1] >> by);
        runs_ = 1 - runs_;
    }

    bit_word* runs() { return rows_[runs_].data(); }

    std::size_t repeat_;
    std::size_t count_;
    // The bytes equal to the byte a repeat further on, then the starts of long enough runs
    // of them; and room for the doubling.
    std::array<std::array<bit_word, max_block_words + run_words>, 2> rows_;
    std::size_t runs_ = 0;
};
