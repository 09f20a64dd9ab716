// The marks sixteen bytes at a time with SSE2.
#include "report/log_marks_kernels.hpp"

#ifdef XFERBAR_X86_KERNELS

#include <immintrin.h>

#include <cstring>

#include "report/user_starts.hpp"

namespace report {
namespace {

__attribute__((target("sse2"))) inline __m128i load(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The low 16 bits hold the mask, made unsigned so that it widens with zeros, then moved to the
// lane's quarter of the word: byte 3 of lane 2 becomes bit 35.
__attribute__((target("sse2"))) inline bit_word mask_bits(__m128i lanes, std::size_t lane) {
    return bit_word{static_cast<std::uint16_t>(_mm_movemask_epi8(lanes))} << (16 * lane);
}

// Compares a whole word of 64 bytes from any address, aligned or not, in four loads.
__attribute__((target("sse2"))) bit_word equal_bits(const char* at, char ch) {
    const __m128i wanted = _mm_set1_epi8(ch);
    bit_word bits = 0;
    for (std::size_t lane = 0; lane < 4; ++lane) {
        bits |= mask_bits(_mm_cmpeq_epi8(load(at + 16 * lane), wanted), lane);
    }
    return bits;
}

}  // namespace

__attribute__((target("sse2"))) void mark_sse2(const char* data, std::size_t length,
                                               std::string_view user, mark_rows& rows) {
    const __m128i newline = _mm_set1_epi8('\n');
    const __m128i carriage_return = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    const __m128i u = _mm_set1_epi8('U');
    const __m128i slash = _mm_set1_epi8('/');
    const __m128i l = _mm_set1_epi8('L');
    const bool find_user = !user.empty();
    const std::size_t last = find_user ? user.size() - 1 : 0;
    // front() and back() must not be called on an empty name, so a zero stands in; find_user keeps
    // these two constants from being used then.
    const __m128i first_ch = _mm_set1_epi8(find_user ? user.front() : '\0');
    const __m128i last_ch = _mm_set1_epi8(find_user ? user.back() : '\0');
    for (std::size_t w = 0; w * word_bits < length; ++w) {
        const char* at = data + w * word_bits;
        word_marks m;
        // Each lane adds its own 16 bits to marks that start at zero, so after four lanes the word
        // is complete and no lane disturbs another.
        for (std::size_t lane = 0; lane < 4; ++lane) {
            const char* p = at + 16 * lane;
            const __m128i bytes = load(p);
            m.line_end |= mask_bits(_mm_cmpeq_epi8(bytes, newline), lane);
            m.cr |= mask_bits(_mm_cmpeq_epi8(bytes, carriage_return), lane);
            m.nul |= mask_bits(_mm_cmpeq_epi8(bytes, zero), lane);
            // All three comparisons must hold at the same byte position, which the loads at p + 1
            // and p + 2 shift into place; "U/" before another letter leaves no bit.
            const __m128i marker = _mm_and_si128(
                _mm_and_si128(_mm_cmpeq_epi8(bytes, u), _mm_cmpeq_epi8(load(p + 1), slash)),
                _mm_cmpeq_epi8(load(p + 2), l));
            m.upload |= mask_bits(marker, lane);
            if (find_user) {
                // With a one-character name, last is 0 and both comparisons test the same byte.
                m.user |= mask_bits(_mm_and_si128(_mm_cmpeq_epi8(bytes, first_ch),
                                                  _mm_cmpeq_epi8(load(p + last), last_ch)),
                                    lane);
            }
        }
        // Words with no candidate, which need no comparison of whole names, skip this call.
        if (m.user != 0) {
            m.user = exact_starts(
                m.user, at, data + length, user,
                [at](std::size_t k, char ch) { return equal_bits(at + k, ch); },
                [user](const char* p) { return std::memcmp(p, user.data(), user.size()) == 0; });
        }
        store(rows, w, m);
    }
}

}  // namespace report

#endif
