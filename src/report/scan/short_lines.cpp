#include "short_lines.hpp"

#include <algorithm>
#include <bit>

namespace report {
namespace {

// The bits of word `word` at or past `at`.
bit_word from_bits(std::size_t word, std::size_t at) {
    if (at <= word * word_bits) {
        return ~bit_word{0};
    }
    return at >= (word + 1) * word_bits ? 0 : bits_from(at);
}

}  // namespace

std::array<std::size_t, date_setting_chars + 1> last_lines_with_chars(const mark_rows& rows,
                                                                      std::size_t at,
                                                                      std::size_t end) {
    std::array<std::size_t, date_setting_chars + 1> found;
    found.fill(no_bit);
    found[0] = end - 1;
    std::size_t missing = date_setting_chars;
    const std::size_t first_word = at / word_bits;
    // The run's newlines in a word, and its line bounds: the newlines, and everything
    // before the run as if it ended a line.
    const auto newlines_in = [&](std::size_t word) {
        const std::size_t left = end - std::min(end, word * word_bits);
        return rows.line_end[word] & from_bits(word, at) & low_bits(std::min(left, word_bits));
    };
    const auto bounds = [&](std::size_t word) { return newlines_in(word) | ~from_bits(word, at); };
    for (std::size_t word = (end - 1) / word_bits;; --word) {
        const bit_word newlines = newlines_in(word);
        const bit_word here = bounds(word);
        const bit_word before = word > first_word ? bounds(word - 1) : ~bit_word{0};
        // A CR just before each byte.
        const bit_word cr_before =
            (rows.cr[word] << 1) | (word > first_word ? rows.cr[word - 1] >> (word_bits - 1) : 0);
        // clear[k]: the k bytes before are inside the line.
        std::array<bit_word, date_setting_chars + 2> clear{};
        clear[0] = ~bit_word{0};
        const auto lines_with = [&](std::size_t chars) {
            return newlines & (clear[chars + 1] | (clear[chars] & ~cr_before));
        };
        for (std::size_t k = 1; k <= 2; ++k) {
            clear[k] = clear[k - 1] & ~((here << k) | (before >> (word_bits - k)));
        }
        // Most words of a run of empty lines end no line with a character in it.
        if (lines_with(1) != 0) {
            for (std::size_t k = 3; k < clear.size(); ++k) {
                clear[k] = clear[k - 1] & ~((here << k) | (before >> (word_bits - k)));
            }
            for (std::size_t c = 1; c <= date_setting_chars; ++c) {
                const bit_word ends = lines_with(c);
                if (found[c] == no_bit && ends != 0) {
                    found[c] = word * word_bits + word_bits - 1 -
                               static_cast<std::size_t>(std::countl_zero(ends));
                    --missing;
                }
            }
        }
        if (missing == 0 || word == first_word) {
            return found;
        }
    }
}

}  // namespace report
