// Counting a run of ordinary lines from the block's marks, a word (64 bytes) at a time, from
// any line start in the block. Nearly every line of a real log is ordinary: one piece (at
// most 78 raw bytes before its LF) with no NUL in it, so that each line is exactly one
// transfer and its searches see all of it. The counting is part of each kernel, compiled
// for processors that count a word's bits in one instruction where the kernel's have it.
//
// Part of a kernel's body (kernel_body.hpp), compiled inside each kernel's namespace.
#pragma once

#include "kernels/marked_segments.hpp"

// A run of ordinary lines counted from the marks.
struct ordinary_run {
    // Just after the run's last newline; where it started when the line there is not
    // ordinary.
    std::size_t end;
    piece_counts counts;
};

// `few_users`: few words of the block have a part in one of the user's lines, so that a
// question whether a word has one is nearly always answered alike.
template <bool few_users>
class run_counter {
  public:
    run_counter(std::size_t at, bool find_name) : end_(at), find_name_(find_name) {}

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
        count(newlines, rows.upload[word] & inside,
              find_name_ ? rows.name[word] & inside : bit_word{0});
        if (newlines != 0) {
            end_ = first + word_bits - static_cast<std::size_t>(std::countl_zero(newlines));
        }
        return nuls == 0;
    }

    // Takes whole words from `word` on while they are plain: no NUL, and no line in them
    // longer than an ordinary one. Returns the first word it did not take.
    template <bool find_name>
    std::size_t take_plain(const mark_rows& rows, std::size_t word, std::size_t words) {
        // How many bytes the line that goes on into the next word has had so far.
        std::size_t open = word * word_bits - end_;
        for (; word < words; ++word) {
            const bit_word newlines = rows.line_end[word];
            // Both questions at once: whether they are asked in turn is as good as random.
            const std::size_t longest = open + static_cast<std::size_t>(std::countr_zero(newlines));
            if ((rows.nul[word] | (longest > longest_ordinary ? 1 : 0)) != 0) {
                break;
            }
            count(newlines, rows.upload[word], find_name ? rows.name[word] : bit_word{0});
            open = newlines != 0 ? static_cast<std::size_t>(std::countl_zero(newlines))
                                 : open + word_bits;
        }
        end_ = word * word_bits - open;
        return word;
    }

    ordinary_run result() const { return {end_, counts_}; }

  private:
    // Counts the lines that end in a word, whatever it holds.
    void count(bit_word newlines, bit_word uploads, bit_word starts) {
        const bit_word upload_ends = upload_lines_.next(newlines, uploads);
        counts_.pieces += std::popcount(newlines);
        counts_.uploads += std::popcount(upload_ends);
        if (!few_users || starts != 0 || user_lines_.carrying()) {
            const bit_word user_ends = user_lines_.next(newlines, starts);
            counts_.user_pieces += std::popcount(user_ends);
            counts_.user_uploads += std::popcount(user_ends & upload_ends);
        }
    }

    std::size_t end_;
    bool find_name_;
    piece_counts counts_;
    marked_segments upload_lines_;
    marked_segments user_lines_;
};

template <bool few_users>
ordinary_run count_run(const mark_rows& rows, std::size_t at, std::size_t length, bool find_name) {
    run_counter<few_users> counter(at, find_name);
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
        word = find_name ? counter.template take_plain<true>(rows, word, whole_words)
                         : counter.template take_plain<false>(rows, word, whole_words);
    }
    // What the plain words left: a NUL, a long line or the block's end.
    while (word * word_bits < length &&
           counter.take(rows, word, low_bits(std::min(length - word * word_bits, word_bits)))) {
        ++word;
    }
    return counter.result();
}

inline ordinary_run count_ordinary_run(const mark_rows& rows, std::size_t at, std::size_t length,
                                       bool find_name) {
    // A question whose answer is as good as random costs more than the counting it saves.
    const bool few_users = rows.name_words * 8 <= length / word_bits;
    return few_users ? count_run<true>(rows, at, length, find_name)
                     : count_run<false>(rows, at, length, find_name);
}
