/*
 * Finds, for each count up to date_setting_chars, the last line of a run that holds at least that
 * many characters, from words of newline bits instead of a walk over lines. It goes from the run's
 * last word back to its first, so the first hit for a count is its answer. A CR just before the
 * newline is not counted, and a count that no line reaches stays no_bit.
 */
#include "report/short_lines.hpp"

#include <bit>

namespace report {
namespace {

// The bits of word `word` at or past `at`, and those before it.
bit_word from_bits(std::size_t word, std::size_t at) {
    if (at <= word * word_bits) {
        return ~bit_word{0};
    }
    return at >= (word + 1) * word_bits ? 0 : bits_from(at);
}

}  // namespace

std::array<std::size_t, date_setting_chars + 1> last_lines_with_chars(const bit_word* line_ends,
                                                                      const char* bytes,
                                                                      std::size_t at,
                                                                      std::size_t end,
                                                                      byte_finder find_byte) {
    std::array<std::size_t, date_setting_chars + 1> found;
    found.fill(no_bit);
    // The run must not be empty, and its last byte is taken as a newline without a look at the
    // bits.
    found[0] = end - 1;
    std::size_t missing = date_setting_chars;
    const std::size_t first_word = at / word_bits;
    // Line bounds: the newlines, and everything before the run as if it ended a line.
    const auto bounds = [&](std::size_t word) {
        return (line_ends[word] & from_bits(word, at) &
                low_bits(std::min(end - std::min(end, word * word_bits), word_bits))) |
               ~from_bits(word, at);
    };
    for (std::size_t word = (end - 1) / word_bits;; --word) {
        const bit_word here = bounds(word);
        const bit_word before = word > first_word ? bounds(word - 1) : ~bit_word{0};
        // Takes out the bounds made up before the run, which end no real line.
        const bit_word newlines = here & from_bits(word, at);
        // A CR just before each byte.
        const bit_word cr_before =
            (find_byte(bytes + word * word_bits, '\r') << 1) |
            (word > first_word && bytes[word * word_bits - 1] == '\r' ? 1 : 0);
        // clear[k]: the k bytes before are inside the line.
        std::array<bit_word, date_setting_chars + 2> clear{};
        clear[0] = ~bit_word{0};
        for (std::size_t k = 1; k < clear.size(); ++k) {
            // Bounds up to k bytes back may lie in the word before, so its top k bits are carried
            // in.
            clear[k] = clear[k - 1] & ~((here << k) | (before >> (word_bits - k)));
        }
        for (std::size_t c = 1; c <= date_setting_chars; ++c) {
            if (found[c] != no_bit) {
                continue;
            }
            // For c = 2, "ab\n" passes by clear[2] and "ab\r\n" by clear[3]; "a\r\n" fails both.
            const bit_word ends = newlines & (clear[c + 1] | (clear[c] & ~cr_before));
            if (ends != 0) {
                // With bit 5 the highest in word 1, this is 64 + 63 - 58 = 69.
                found[c] = word * word_bits + word_bits - 1 -
                           static_cast<std::size_t>(std::countl_zero(ends));
                --missing;
            }
        }
        if (missing == 0 || word == first_word) {
            return found;
        }
    }
}

}  // namespace report
