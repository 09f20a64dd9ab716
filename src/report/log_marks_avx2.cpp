// The marks thirty-two bytes at a time with AVX2, for processors that have it.
#include "report/log_marks_kernels.hpp"

#ifdef XFERBAR_X86_KERNELS

#include <immintrin.h>

#include <array>

#include "report/user_starts.hpp"

// Turns these instruction sets on for single functions, so the rest of the build needs no such
// processor.
#define XFERBAR_AVX2 __attribute__((target("avx2,bmi,bmi2,popcnt")))

namespace report {
namespace {

XFERBAR_AVX2 inline __m256i load(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// One bit per byte, the first byte lowest. The cast to 32 bits comes before the widening: the mask
// is an int, and with byte 31 matching it is negative and would fill the upper half with ones.
// Byte 5 of lane 1 becomes bit 37.
XFERBAR_AVX2 inline bit_word mask_bits(__m256i lanes, std::size_t lane) {
    return bit_word{static_cast<std::uint32_t>(_mm256_movemask_epi8(lanes))} << (32 * lane);
}

XFERBAR_AVX2 bit_word equal_bits(const char* at, char ch) {
    const __m256i wanted = _mm256_set1_epi8(ch);
    return mask_bits(_mm256_cmpeq_epi8(load(at), wanted), 0) |
           mask_bits(_mm256_cmpeq_epi8(load(at + 32), wanted), 1);
}

// The name in 32-byte parts, to compare at a possible start without a call.
class name_parts {
  public:
    // Names have at most 79 characters, so three parts hold any of them; the copy is capped at 96
    // bytes all the same. Zeros fill the rest, so each load reads set memory.
    XFERBAR_AVX2 explicit name_parts(std::string_view name) : size_(name.size()) {
        std::array<char, 3 * 32> padded{};
        name.copy(padded.data(), std::min(name.size(), padded.size()));
        for (std::size_t i = 0; i < 3; ++i) {
            parts_[i] = load(padded.data() + 32 * i);
        }
    }

    // Compares just the name's own bytes: for 40 characters, all 32 of the first part and 8 of the
    // second, while the third is not read. A 79-character name at byte 63 of a word reads up to 95
    // bytes past that word, which mark_lookahead allows for.
    XFERBAR_AVX2 bool at(const char* p) const {
        for (std::size_t i = 0; 32 * i < size_; ++i) {
            const std::size_t count = std::min<std::size_t>(size_ - 32 * i, 32);
            const bit_word wanted = low_bits(count);
            const bit_word same = mask_bits(_mm256_cmpeq_epi8(load(p + 32 * i), parts_[i]), 0);
            if ((same & wanted) != wanted) {
                return false;
            }
        }
        return true;
    }

  private:
    __m256i parts_[3];
    std::size_t size_;
};

// Out of the marking loop, which then keeps its constants in registers.
[[gnu::noinline]] XFERBAR_AVX2 bit_word whole_names(bit_word starts, const char* at,
                                                    const char* end, std::string_view user,
                                                    const name_parts& name) {
    return exact_starts(
        starts, at, end, user, [at](std::size_t k, char ch) { return equal_bits(at + k, ch); },
        [&name](const char* p) { return name.at(p); });
}

}  // namespace

XFERBAR_AVX2 void mark_avx2(const char* data, std::size_t length, std::string_view user,
                            mark_rows& rows) {
    const __m256i newline = _mm256_set1_epi8('\n');
    const __m256i carriage_return = _mm256_set1_epi8('\r');
    const __m256i zero = _mm256_setzero_si256();
    const __m256i u = _mm256_set1_epi8('U');
    const __m256i slash = _mm256_set1_epi8('/');
    const __m256i l = _mm256_set1_epi8('L');
    const bool find_user = !user.empty();
    // Distance from a name's first character to its last; an empty name gets 0 rather than a
    // wrapped size.
    const std::size_t last = find_user ? user.size() - 1 : 0;
    const __m256i first_ch = _mm256_set1_epi8(find_user ? user.front() : '\0');
    const __m256i last_ch = _mm256_set1_epi8(find_user ? user.back() : '\0');
    const name_parts name(user);
    // Goes by whole words, so 100 bytes fill two rows and the second also marks the 28 bytes after
    // the block. Readers of the rows have to mask those off.
    for (std::size_t w = 0; w * word_bits < length; ++w) {
        const char* at = data + w * word_bits;
        word_marks m;
        for (std::size_t lane = 0; lane < 2; ++lane) {
            const char* p = at + 32 * lane;
            const __m256i bytes = load(p);
            m.line_end |= mask_bits(_mm256_cmpeq_epi8(bytes, newline), lane);
            m.cr |= mask_bits(_mm256_cmpeq_epi8(bytes, carriage_return), lane);
            m.nul |= mask_bits(_mm256_cmpeq_epi8(bytes, zero), lane);
            // Loads shifted by one and two bytes line "/" and "L" up with their "U", so the bit
            // lands on the "U" even when the marker crosses into the next lane or word.
            const __m256i marker =
                _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi8(bytes, u),
                                                  _mm256_cmpeq_epi8(load(p + 1), slash)),
                                 _mm256_cmpeq_epi8(load(p + 2), l));
            m.upload |= mask_bits(marker, lane);
            // A cheap first test on two characters: for "ANNA", last is 3 and "ABBA" passes too.
            // The whole name is compared below, for words with a candidate.
            if (find_user) {
                m.user |= mask_bits(_mm256_and_si256(_mm256_cmpeq_epi8(bytes, first_ch),
                                                     _mm256_cmpeq_epi8(load(p + last), last_ch)),
                                    lane);
            }
        }
        if (m.user != 0) {
            m.user = whole_names(m.user, at, data + length, user, name);
        }
        // Comes after the names are checked, because store also folds the user bits into the any
        // row.
        store(rows, w, m);
    }
}

}  // namespace report

#undef XFERBAR_AVX2

#endif
