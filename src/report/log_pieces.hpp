// The pieces the log is read in: what fgets with a size of 80 takes from a text stream.
#pragma once

#include <cstddef>

namespace report {

// Read size of one piece: 79 characters and the terminating zero.
inline constexpr std::size_t piece_size = 80;

// The characters a piece holds, its newline included.
inline constexpr std::size_t piece_chars = piece_size - 1;

}  // namespace report
