// A piece as the walk over a block's marks finds it: where its raw bytes lie in the block.
#pragma once

#include <cstddef>

namespace report {

// Raw characters [start, end) of the block, then a newline if `newline`.
struct piece {
    std::size_t start;
    std::size_t end;
    bool newline;

    // The characters the piece reader sees.
    std::size_t chars() const { return end - start + (newline ? 1 : 0); }
};

// The piece of the line of `bytes` from `start` that ends at the newline at `newline`:
// without the CR of a CR LF, which text mode drops.
inline piece line_piece(const char* bytes, std::size_t start, std::size_t newline) {
    const bool cr_lf = newline > start && bytes[newline - 1] == '\r';
    return {start, newline - (cr_lf ? 1 : 0), true};
}

}  // namespace report
