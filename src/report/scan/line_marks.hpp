// The line ends and slashes of a buffer of the log, one bit per byte, marked a vector at a
// time: what the walk over the pieces for their dates and callers needs to find lines and
// the direction words without a search of each line. The buffer is marked a stretch at a
// time just ahead of the walk, so that the bytes are still in the nearest cache when their
// lines are read.
#pragma once

#include <cstddef>
#include <vector>

#include "bit_rows.hpp"

namespace report {

class line_marks {
  public:
    // Starts on a buffer of `size` bytes, `bytes`, which may be read in whole words: it
    // holds at least `size` rounded up to a word's bytes. Nothing is marked yet.
    void start(const char* bytes, std::size_t size);

    // Marks the buffer at least up to the word that holds byte `at` and the two after it.
    void mark_through(std::size_t at) {
        if (at / word_bits + 3 > marked_words_) {
            mark_more(at / word_bits + 3);
        }
    }

    // Two clear words follow each row's.
    const bit_word* line_ends() const { return line_ends_.data(); }
    const bit_word* slashes() const { return slashes_.data(); }

  private:
    void mark_more(std::size_t words);

    const char* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::size_t words_ = 0;
    std::size_t marked_words_ = 0;
    std::vector<bit_word> line_ends_;
    std::vector<bit_word> slashes_;
};

}  // namespace report
