#include "line_marks.hpp"

#include <algorithm>

#if defined(__SSE2__)
#include <immintrin.h>

#include "kernels/x86/x86_vector.hpp"
#else
#include "kernels/portable/word_vector.hpp"
#endif

namespace report {
namespace {

// SSE2 is part of every x86-64 processor; elsewhere the plain-code word does.
#if defined(__SSE2__)
using vector = x86_vector<16>;
#else
using vector = word_vector;
#endif

static_assert(word_bits % vector::width == 0, "a word is a whole number of vectors");

// What is marked at a time: a stretch that the nearest cache holds with its rows.
constexpr std::size_t stretch_words = 64;

}  // namespace

void line_marks::start(const char* bytes, std::size_t size) {
    bytes_ = bytes;
    size_ = size;
    words_ = (size + word_bits - 1) / word_bits;
    marked_words_ = 0;
    // Only the two words past the buffer's are read before they are marked: clearing the
    // rest for every read would cost a twentieth of the walk.
    line_ends_.resize(words_ + 2);
    slashes_.resize(words_ + 2);
    for (std::vector<bit_word>* row : {&line_ends_, &slashes_}) {
        (*row)[words_] = 0;
        (*row)[words_ + 1] = 0;
    }
}

namespace {

// One word's line ends and slashes, a vector at a time.
struct word_marks {
    bit_word ends;
    bit_word slashes;
};

word_marks marks_of(const char* at) {
    const vector::vec newline = vector::splat('\n');
    const vector::vec slash = vector::splat('/');
    word_marks marks{0, 0};
    for (std::size_t lane = 0; lane < word_bits; lane += vector::width) {
        const vector::vec v = vector::load(at + lane);
        marks.ends |= vector::bits(vector::equal(v, newline)) << lane;
        marks.slashes |= vector::bits(vector::equal(v, slash)) << lane;
    }
    return marks;
}

void mark_words(const char* bytes, bit_word* ends, bit_word* slashes, std::size_t from,
                std::size_t until) {
    for (std::size_t w = from; w < until; ++w) {
        const word_marks marks = marks_of(bytes + w * word_bits);
        ends[w] = marks.ends;
        slashes[w] = marks.slashes;
    }
}

#if defined(__SSE2__) && defined(__GNUC__)
__attribute__((target("avx2"))) bit_word bits_avx2(__m256i lanes) {
    return bit_word{static_cast<std::uint32_t>(_mm256_movemask_epi8(lanes))};
}

// With AVX2, 32 bytes at a time: the marking is a tenth of the walk's time.
__attribute__((target("avx2"))) void mark_words_avx2(const char* bytes, bit_word* ends,
                                                     bit_word* slashes, std::size_t from,
                                                     std::size_t until) {
    const __m256i newline = _mm256_set1_epi8('\n');
    const __m256i slash = _mm256_set1_epi8('/');
    for (std::size_t w = from; w < until; ++w) {
        const char* at = bytes + w * word_bits;
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
        ends[w] = bits_avx2(_mm256_cmpeq_epi8(low, newline)) |
                  bits_avx2(_mm256_cmpeq_epi8(high, newline)) << 32;
        slashes[w] = bits_avx2(_mm256_cmpeq_epi8(low, slash)) |
                     bits_avx2(_mm256_cmpeq_epi8(high, slash)) << 32;
    }
}
#endif

}  // namespace

void line_marks::mark_more(std::size_t words) {
    const std::size_t until = std::min(std::max(words, marked_words_ + stretch_words), words_);
#if defined(__SSE2__) && defined(__GNUC__)
    // The processor's features are read once, by the C runtime's start-up; asking is a load.
    if (__builtin_cpu_supports("avx2")) {
        mark_words_avx2(bytes_, line_ends_.data(), slashes_.data(), marked_words_, until);
    } else
#endif
    {
        mark_words(bytes_, line_ends_.data(), slashes_.data(), marked_words_, until);
    }
    // Bytes past the end are no part of the buffer.
    if (until == words_ && size_ % word_bits != 0) {
        line_ends_[words_ - 1] &= ~bits_from(size_);
        slashes_[words_ - 1] &= ~bits_from(size_);
    }
    marked_words_ = std::max(words, until);
}

}  // namespace report
