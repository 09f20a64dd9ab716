#include "report/scan/piece_phases.hpp"

namespace report {

piece_phases::piece_phases(std::size_t name_size) {
    for (std::size_t phase = 0; phase < phases_.size(); ++phase) {
        piece_phase& p = phases_[phase];
        for (std::size_t b = 0; b < word_bits; ++b) {
            const std::size_t into = (phase + b) % piece_chars;
            const bit_word bit = bit_word{1} << b;
            p.last_bytes |= into + 1 == piece_chars ? bit : 0;
            p.upload_cut |= into + upload_marker.size() > piece_chars ? bit : 0;
            p.user_cut |= into + name_size > piece_chars ? bit : 0;
        }
    }
}

}  // namespace report
