// Where the pieces of a long line end within a word of the block. Every whole piece of a
// long line is a piece's characters long, so the ends fall alike in every word that starts
// as far into a piece: there are as many patterns as a piece has characters.
#pragma once

#include <array>
#include <cstddef>

#include "bit_rows.hpp"
#include "log_format.hpp"

namespace report {

struct piece_phase {
    // The last byte of each piece.
    bit_word last_bytes = 0;
    // The bytes too near their piece's end for "U/L", or for the user name, to start there
    // and still fit in it.
    bit_word upload_cut = 0;
    bit_word name_cut = 0;
};

class piece_phases {
  public:
    explicit piece_phases(std::size_t name_size);

    // For a word that starts `phase` bytes into a piece, 0 to piece_chars - 1.
    const piece_phase& at(std::size_t phase) const { return phases_[phase]; }

  private:
    std::array<piece_phase, piece_chars> phases_;
};

}  // namespace report
