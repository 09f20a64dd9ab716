// Vectors of 16 bytes (SSE2) or 32 (AVX2) for the x86 kernels. Each of them includes this
// inside its target region and uses its own width only, so that each width's code is
// compiled for its kernel's instructions alone.
//
// Included inside a target region, after <immintrin.h> and kernel_region.hpp.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "bit_rows.hpp"

namespace report {

// The register of each width, named without a template argument, which would drop the
// attributes that make it a vector.
template <std::size_t Width>
struct x86_register;
template <>
struct x86_register<16> {
    using type = __m128i;
};
template <>
struct x86_register<32> {
    using type = __m256i;
};

template <std::size_t Width>
struct x86_vector {
    static constexpr bool wide = Width == 32;
    using vec = typename x86_register<Width>::type;
    static constexpr std::size_t width = Width;

    static vec load(const char* at) {
        if constexpr (wide) {
            return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        } else {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        }
    }

    static vec splat(char ch) {
        if constexpr (wide) {
            return _mm256_set1_epi8(ch);
        } else {
            return _mm_set1_epi8(ch);
        }
    }

    static vec equal(vec a, vec b) {
        if constexpr (wide) {
            return _mm256_cmpeq_epi8(a, b);
        } else {
            return _mm_cmpeq_epi8(a, b);
        }
    }

    static vec both(vec a, vec b) {
        if constexpr (wide) {
            return _mm256_and_si256(a, b);
        } else {
            return _mm_and_si128(a, b);
        }
    }

    static vec either(vec a, vec b) {
        if constexpr (wide) {
            return _mm256_or_si256(a, b);
        } else {
            return _mm_or_si128(a, b);
        }
    }

    static bit_word bits(vec lanes) {
        if constexpr (wide) {
            return static_cast<std::uint32_t>(_mm256_movemask_epi8(lanes));
        } else {
            return static_cast<std::uint16_t>(_mm_movemask_epi8(lanes));
        }
    }
};

}  // namespace report
