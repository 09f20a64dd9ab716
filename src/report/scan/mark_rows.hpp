// Marks over a block of the log: for every byte, whether it ends a line, is a CR or a NUL,
// starts "U/L", or starts the user name. The scan then walks the block piece by piece
// asking these rows instead of searching each piece, which keeps the searching in vector
// code over the whole block.
#pragma once

#include <array>
#include <cstddef>

#include "bit_rows.hpp"
#include "log_format.hpp"
#include "report/scan/scan_choices.hpp"

namespace report {

// A block holds what is read at a time after the start of a line carried over from the
// block before. That start is at most a piece's characters long: one more byte would have
// decided where its first piece ends.
inline constexpr std::size_t max_carry = piece_chars;
inline constexpr std::size_t max_block = log_read_size + max_carry;
// Two words more than a block needs, for questions that read a word past a stretch's end.
inline constexpr std::size_t max_block_words = (max_block + word_bits - 1) / word_bits + 2;

// How far past the start of a block's last word its buffer stays readable. A kernel reads
// the words that follow a byte to look for the name there; each kernel checks that it
// stays within this.
inline constexpr std::size_t mark_room = 4 * word_bits;

struct mark_rows {
    std::array<bit_word, max_block_words> line_end;
    // Marked only when asked for: the dates of a run that ends in short lines need it.
    std::array<bit_word, max_block_words> cr;
    std::array<bit_word, max_block_words> nul;
    std::array<bit_word, max_block_words> upload;
    // Where the whole user name starts.
    std::array<bit_word, max_block_words> name;
    // Any of nul, upload and name: most pieces of a long line have none.
    std::array<bit_word, max_block_words> any;
    // In the words of the run counted as it was marked (kernels/run_marker.hpp), the
    // newlines of its lines that hold "U/L", for the counting of the user's lines after the
    // pass; only the line end row besides is marked there.
    std::array<bit_word, max_block_words> upload_end;
    // How many words hold a start of the name: the counting asks of each word whether
    // it has a part in one of the user's lines only when few do.
    std::size_t name_words = 0;
};

}  // namespace report
