#include "line_marks.hpp"

#include <algorithm>

#if defined(__SSE2__)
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
    line_ends_.assign(words_ + 2, 0);
    slashes_.assign(words_ + 2, 0);
}

void line_marks::mark_more(std::size_t words) {
    const std::size_t until = std::min(std::max(words, marked_words_ + stretch_words), words_);
    const vector::vec newline = vector::splat('\n');
    const vector::vec slash = vector::splat('/');
    for (std::size_t w = marked_words_; w < until; ++w) {
        bit_word ends = 0;
        bit_word slashes = 0;
        for (std::size_t lane = 0; lane < word_bits; lane += vector::width) {
            const vector::vec v = vector::load(bytes_ + w * word_bits + lane);
            ends |= vector::bits(vector::equal(v, newline)) << lane;
            slashes |= vector::bits(vector::equal(v, slash)) << lane;
        }
        line_ends_[w] = ends;
        slashes_[w] = slashes;
    }
    // Bytes past the end are no part of the buffer.
    if (until == words_ && size_ % word_bits != 0) {
        line_ends_[words_ - 1] &= ~bits_from(size_);
        slashes_[words_ - 1] &= ~bits_from(size_);
    }
    marked_words_ = std::max(words, until);
}

}  // namespace report
