// Marks over a block of the log: for every byte, whether it ends a line, is a NUL, starts
// "U/L", or starts what may be the user name. The scan then walks the block piece by piece
// asking these rows instead of searching each piece, which keeps the searching in vector
// code over the whole block.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "report/bit_rows.hpp"

namespace report {

// Bytes read from the log at a time, and what a block can hold with the start of a line
// carried over from the block before it.
inline constexpr std::size_t log_read_size = 64 * 1024;
inline constexpr std::size_t max_carry = 80;
inline constexpr std::size_t max_block = log_read_size + max_carry;
// Two words more than a block needs, for questions that read a word past a stretch's end.
inline constexpr std::size_t max_block_words = (max_block + word_bits - 1) / word_bits + 2;

// The marks look this far past a byte (the user name is at most a piece long, compared in
// 32-byte parts), so a block's buffer must stay readable this far past its last word.
inline constexpr std::size_t mark_lookahead = 96;

struct mark_rows {
    std::array<bit_word, max_block_words> line_end;
    std::array<bit_word, max_block_words> nul;
    std::array<bit_word, max_block_words> upload;
    // Where the whole user name starts.
    std::array<bit_word, max_block_words> user;
    // CR bytes, for the date positions left by short lines.
    std::array<bit_word, max_block_words> cr;
    // Any of nul, upload and user: most pieces of a long line have none.
    std::array<bit_word, max_block_words> any;
};

// Marks the words that hold the `length` bytes of `data`. An empty `user` marks no user
// starts; otherwise it is at most max_carry - 1 characters long.
using mark_kernel = void (*)(const char* data, std::size_t length, std::string_view user,
                             mark_rows& rows);

struct kernel_choice {
    std::string_view name;
    mark_kernel mark;
};

// The kernels this processor can run, plain code first, the fastest last.
std::vector<kernel_choice> usable_kernels();

inline kernel_choice fastest_kernel() {
    return usable_kernels().back();
}

}  // namespace report
