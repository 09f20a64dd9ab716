// Narrowing a word of possible user-name starts (first and last character in place) to the
// exact ones, for the kernels.
#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#include "report/bit_rows.hpp"

namespace report {

// A word with more possible starts than this is first narrowed a character position at a
// time for all 64 bytes, so that a log built to look like the user name everywhere costs a
// bounded amount per byte instead of one comparison per start.
inline constexpr int dense_starts = 4;

// The starts of `word` (its first byte at `at`, the block's end at `end`) that the whole
// name follows. A name ending in CR does not match the CR of a CR LF, which the piece reader
// drops; the bytes past the block's end are not the log's and say nothing of that.
// `equal(offset, ch)` gives the word's bits whose byte `offset` further on equals `ch`;
// `name_at(p)` tells whether the name is at `p`.
template <class Equal, class NameAt>
bit_word exact_starts(bit_word starts, const char* at, const char* end, std::string_view name,
                      Equal equal, NameAt name_at) {
    // Clearing the lowest bits rather than counting them: not every processor counts bits
    // in one instruction.
    bit_word beyond = starts;
    for (int i = 0; i < dense_starts; ++i) {
        beyond &= beyond - 1;
    }
    // From the end backwards: a name that nearly matches most often differs near its end.
    if (beyond != 0) {
        for (std::size_t k = name.size() - 1; k-- > 1 && starts != 0;) {
            starts &= equal(k, name[k]);
        }
    }
    bit_word found = 0;
    for (bit_word rest = starts; rest != 0; rest &= rest - 1) {
        const char* p = at + std::countr_zero(rest);
        const char* after = p + name.size();
        if (name_at(p) && !(name.back() == '\r' && after < end && *after == '\n')) {
            found |= rest & (~rest + 1);
        }
    }
    return found;
}

}  // namespace report
