// Rows of bits, one bit per byte of a block of the log, and the questions the scan asks of
// a stretch of them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace report {

using bit_word = std::uint64_t;
inline constexpr std::size_t word_bits = 64;

inline constexpr std::size_t no_bit = static_cast<std::size_t>(-1);

// Bits from `from` up to the end of its word.
constexpr bit_word bits_from(std::size_t from) {
    return ~bit_word{0} << (from % word_bits);
}

// Bits up to and including `last` within its word.
constexpr bit_word bits_through(std::size_t last) {
    return ~bit_word{0} >> (word_bits - 1 - last % word_bits);
}

// The first set bit in [from, to), or no_bit. The stretches the scan asks about are a
// piece long, so this loop runs one to three times.
inline std::size_t first_set(const bit_word* row, std::size_t from, std::size_t to) {
    if (from >= to) {
        return no_bit;
    }
    std::size_t word = from / word_bits;
    const std::size_t last_word = (to - 1) / word_bits;
    bit_word bits = row[word] & bits_from(from);
    while (word < last_word) {
        if (bits != 0) {
            return word * word_bits + static_cast<std::size_t>(std::countr_zero(bits));
        }
        bits = row[++word];
    }
    bits &= bits_through(to - 1);
    return bits != 0 ? word * word_bits + static_cast<std::size_t>(std::countr_zero(bits)) : no_bit;
}

// The first bit in [from, to) set in either of two rows, or no_bit.
inline std::size_t first_set_in_either(const bit_word* a, const bit_word* b, std::size_t from,
                                       std::size_t to) {
    if (from >= to) {
        return no_bit;
    }
    std::size_t word = from / word_bits;
    const std::size_t last_word = (to - 1) / word_bits;
    bit_word bits = (a[word] | b[word]) & bits_from(from);
    while (bits == 0 && word < last_word) {
        ++word;
        bits = a[word] | b[word];
    }
    if (word == last_word) {
        bits &= bits_through(to - 1);
    }
    return bits != 0 ? word * word_bits + static_cast<std::size_t>(std::countr_zero(bits)) : no_bit;
}

// The last set bit in [from, to), or no_bit.
inline std::size_t last_set(const bit_word* row, std::size_t from, std::size_t to) {
    if (from >= to) {
        return no_bit;
    }
    const std::size_t first_word = from / word_bits;
    std::size_t word = (to - 1) / word_bits;
    bit_word bits = row[word] & bits_through(to - 1);
    for (;;) {
        if (word == first_word) {
            bits &= bits_from(from);
        }
        if (bits != 0) {
            return word * word_bits + word_bits - 1 -
                   static_cast<std::size_t>(std::countl_zero(bits));
        }
        if (word == first_word) {
            return no_bit;
        }
        bits = row[--word];
    }
}

// The 64 bits from bit `from` on. The row must hold a word past the one `from` is in.
inline bit_word window(const bit_word* row, std::size_t from) {
    const std::size_t word = from / word_bits;
    const std::size_t shift = from % word_bits;
    // Shifted in two steps so that a shift of zero brings in nothing from the next word.
    return (row[word] >> shift) | ((row[word + 1] << 1) << (word_bits - 1 - shift));
}

// The lowest `count` bits, for a count of 0 to 64.
constexpr bit_word low_bits(std::size_t count) {
    return ((bit_word{1} << (count % word_bits)) - 1) | (bit_word{0} - (count / word_bits));
}

// The same answers for a stretch of at most 128 bits, without a loop whose branches the
// processor could not foresee. The row must hold two words past the one `from` is in.
inline bool any_in_short(const bit_word* row, std::size_t from, std::size_t to) {
    const std::size_t count = to - from;
    const bit_word near = window(row, from) & low_bits(count < word_bits ? count : word_bits);
    const bit_word far =
        window(row, from + word_bits) & low_bits(count > word_bits ? count - word_bits : 0);
    return (near | far) != 0;
}

// How far from `from` the first set bit in [from, to) is, or to - from when none is; for a
// stretch of at most 128 bits, like any_in_short.
inline std::size_t distance_in_short(const bit_word* row, std::size_t from, std::size_t to) {
    const std::size_t count = to - from;
    const bit_word near = window(row, from) & low_bits(count < word_bits ? count : word_bits);
    const bit_word far =
        window(row, from + word_bits) & low_bits(count > word_bits ? count - word_bits : 0);
    if (near != 0) {
        return static_cast<std::size_t>(std::countr_zero(near));
    }
    return far != 0 ? word_bits + static_cast<std::size_t>(std::countr_zero(far)) : count;
}

// How far from `from` the first set bit is, looking 128 bits ahead; 128 when none is.
inline std::size_t distance_to_set(const bit_word* row, std::size_t from) {
    const bit_word near = window(row, from);
    const bit_word far = window(row, from + word_bits);
    return near != 0 ? static_cast<std::size_t>(std::countr_zero(near))
                     : word_bits + static_cast<std::size_t>(std::countr_zero(far));
}

}  // namespace report
