// The line ends and slashes of a buffer of the log, one bit per byte, marked a vector at a
// time: what the walk over the pieces for their dates and callers needs to find lines and
// the direction words without a search of each line.
#pragma once

#include <cstddef>
#include <vector>

#include "bit_rows.hpp"

namespace report {

class line_marks {
  public:
    // Marks the `size` bytes at `bytes`, which may be read in whole words: the buffer holds
    // at least `size` rounded up to a word's bytes.
    void mark(const char* bytes, std::size_t size);

    const bit_word* line_ends() const { return line_ends_.data(); }
    const bit_word* slashes() const { return slashes_.data(); }

  private:
    std::vector<bit_word> line_ends_;
    std::vector<bit_word> slashes_;
};

}  // namespace report
