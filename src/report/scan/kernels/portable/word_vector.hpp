// A word of eight bytes standing for a vector, for the kernel in plain code, which any
// processor runs.
//
// Included by the plain-code kernel's file, after kernel_region.hpp.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bit_rows.hpp"

namespace report {

struct word_vector {
    using vec = std::uint64_t;
    static constexpr std::size_t width = sizeof(vec);
    // One in the lowest bit of every byte.
    static constexpr vec ones = ~vec{0} / 0xFF;

    static vec load(const char* at) {
        if constexpr (std::endian::native == std::endian::little) {
            vec bytes;
            std::memcpy(&bytes, at, sizeof bytes);
            return bytes;
        } else {
            vec bytes = 0;
            for (std::size_t i = 0; i < width; ++i) {
                bytes |= vec{static_cast<unsigned char>(at[i])} << (8 * i);
            }
            return bytes;
        }
    }

    static vec splat(char ch) { return ones * static_cast<unsigned char>(ch); }

    static vec equal(vec a, vec b) {
        const vec differ = a ^ b;
        const vec low = ones * 0x7F;
        // The top bit of each byte of `differ` that is not zero, without carries between
        // bytes.
        const vec nonzero = ((differ & low) + low) | differ;
        return ((~nonzero >> 7) & ones) * 0xFF;
    }

    static vec both(vec a, vec b) { return a & b; }

    static vec either(vec a, vec b) { return a | b; }

    // Multiplying gathers the bytes' top bits, each in a place of its own, into the top byte.
    static bit_word bits(vec lanes) {
        constexpr vec gather = 0x0102040810204080;
        return (((lanes >> 7) & ones) * gather) >> (word_bits - width);
    }
};

}  // namespace report
