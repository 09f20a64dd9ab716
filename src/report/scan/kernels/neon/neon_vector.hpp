// A vector of a whole word, 64 bytes, as four NEON registers, for the ARM kernel. NEON has no
// instruction that gathers the top bit of each byte, so a vector as wide as a word lets the
// gathering of its 64 bits share three pairwise additions, instead of paying for them for
// every sixteen bytes.
//
// Included inside the NEON kernel's target region, after <arm_neon.h>.
#pragma once

#include <arm_neon.h>

#include <cstddef>
#include <cstdint>

#include "bit_rows.hpp"

namespace report {

struct neon_vector {
    using vec = uint8x16x4_t;
    static constexpr std::size_t width = 64;

    static vec load(const char* at) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(at);
        return {
            {vld1q_u8(bytes), vld1q_u8(bytes + 16), vld1q_u8(bytes + 32), vld1q_u8(bytes + 48)}};
    }

    static vec splat(char ch) {
        const uint8x16_t all = vdupq_n_u8(static_cast<std::uint8_t>(ch));
        return {{all, all, all, all}};
    }

    static vec equal(vec a, vec b) {
        return {{vceqq_u8(a.val[0], b.val[0]), vceqq_u8(a.val[1], b.val[1]),
                 vceqq_u8(a.val[2], b.val[2]), vceqq_u8(a.val[3], b.val[3])}};
    }

    static vec both(vec a, vec b) {
        return {{vandq_u8(a.val[0], b.val[0]), vandq_u8(a.val[1], b.val[1]),
                 vandq_u8(a.val[2], b.val[2]), vandq_u8(a.val[3], b.val[3])}};
    }

    static vec either(vec a, vec b) {
        return {{vorrq_u8(a.val[0], b.val[0]), vorrq_u8(a.val[1], b.val[1]),
                 vorrq_u8(a.val[2], b.val[2]), vorrq_u8(a.val[3], b.val[3])}};
    }

    // Every byte of `lanes` is all ones or all zeros. Each keeps the bit of its place within
    // its eight bytes, and three rounds of adding neighbours pairwise sum each eight bytes
    // into one: byte k of the result holds bytes 8k to 8k + 7, byte 0 lowest, as the
    // processor runs little-endian.
    static bit_word bits(vec lanes) {
        static constexpr std::uint8_t places[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                                    1, 2, 4, 8, 16, 32, 64, 128};
        const uint8x16_t place = vld1q_u8(places);
        const uint8x16_t a = vandq_u8(lanes.val[0], place);
        const uint8x16_t b = vandq_u8(lanes.val[1], place);
        const uint8x16_t c = vandq_u8(lanes.val[2], place);
        const uint8x16_t d = vandq_u8(lanes.val[3], place);
#if defined(__aarch64__)
        const uint8x16_t ab = vpaddq_u8(a, b);
        const uint8x16_t cd = vpaddq_u8(c, d);
        const uint8x16_t abcd = vpaddq_u8(ab, cd);
        return vgetq_lane_u64(vreinterpretq_u64_u8(vpaddq_u8(abcd, abcd)), 0);
#else
        const uint8x8_t ab = vpadd_u8(vpadd_u8(vget_low_u8(a), vget_high_u8(a)),
                                      vpadd_u8(vget_low_u8(b), vget_high_u8(b)));
        const uint8x8_t cd = vpadd_u8(vpadd_u8(vget_low_u8(c), vget_high_u8(c)),
                                      vpadd_u8(vget_low_u8(d), vget_high_u8(d)));
        return vget_lane_u64(vreinterpret_u64_u8(vpadd_u8(ab, cd)), 0);
#endif
    }
};

}  // namespace report
