#include "line_marks.hpp"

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

}  // namespace

void line_marks::mark(const char* bytes, std::size_t size) {
    const std::size_t words = (size + word_bits - 1) / word_bits;
    line_ends_.resize(words);
    slashes_.resize(words);
    const vector::vec newline = vector::splat('\n');
    const vector::vec slash = vector::splat('/');
    for (std::size_t w = 0; w < words; ++w) {
        bit_word ends = 0;
        bit_word slashes = 0;
        for (std::size_t lane = 0; lane < word_bits; lane += vector::width) {
            const vector::vec v = vector::load(bytes + w * word_bits + lane);
            ends |= vector::bits(vector::equal(v, newline)) << lane;
            slashes |= vector::bits(vector::equal(v, slash)) << lane;
        }
        line_ends_[w] = ends;
        slashes_[w] = slashes;
    }
    // Bytes past the end are no part of the buffer.
    if (size % word_bits != 0) {
        line_ends_[words - 1] &= ~bits_from(size);
        slashes_[words - 1] &= ~bits_from(size);
    }
}

}  // namespace report
