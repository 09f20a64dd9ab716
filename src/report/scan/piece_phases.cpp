#include "piece_phases.hpp"

#include <algorithm>

namespace report {
namespace {

// Bits [from, to) of a word, either end clipped to it.
bit_word bit_span(std::size_t from, std::size_t to) {
    return from < to ? low_bits(std::min(to, word_bits)) & ~low_bits(std::min(from, word_bits)) : 0;
}

// The bytes of a word that starts `phase` bytes into a piece that lie at least `into` bytes
// into their piece: in that piece, and in the next, which starts within the word. The one
// after starts more than a word on.
bit_word tails(std::size_t phase, std::size_t into) {
    const std::size_t next = piece_chars - phase;
    return bit_span(std::max(into, phase) - phase, next) | bit_span(next + into, word_bits);
}

// The bytes that `size` characters starting there would not fit in their piece from.
std::size_t cut_from(std::size_t size) {
    return size > piece_chars ? 0 : piece_chars + 1 - size;
}

}  // namespace

piece_phases::piece_phases(std::size_t name_size) {
    for (std::size_t phase = 0; phase < phases_.size(); ++phase) {
        phases_[phase] = {tails(phase, piece_chars - 1),
                          tails(phase, cut_from(upload_marker.size())),
                          tails(phase, cut_from(name_size))};
    }
}

}  // namespace report
