// The date places a run of ordinary lines leaves, from the block's marks: they come from
// its last line with at least 1, 2, 3 and 4 characters, nearly always its last line. When
// the run ends in short lines, those lines are looked for a word at a time, so that a log of
// empty lines costs no more than any other.
//
// Part of a kernel's body (kernel_body.hpp), compiled inside each kernel's namespace.
#pragma once

#include "kernels/block_marker.hpp"

// The bits of word `word` at or past `at`.
inline bit_word from_bits(std::size_t word, std::size_t at) {
    if (at <= word * word_bits) {
        return ~bit_word{0};
    }
    return at >= (word + 1) * word_bits ? 0 : bits_from(at);
}

// The words of a run of whole lines [at, end) in the block's rows.
class run_words {
  public:
    run_words(const mark_rows& rows, std::size_t at, std::size_t end)
        : rows_(rows), at_(at), end_(end) {}

    std::size_t first() const { return at_ / word_bits; }
    std::size_t last() const { return (end_ - 1) / word_bits; }

    // The run's newlines in a word.
    bit_word newlines(std::size_t word) const {
        const std::size_t left = end_ - std::min(end_, word * word_bits);
        return rows_.line_end[word] & from_bits(word, at_) & low_bits(std::min(left, word_bits));
    }

    // The word's line bounds: the newlines, and everything before the run as if it ended a
    // line.
    bit_word bounds(std::size_t word) const { return newlines(word) | ~from_bits(word, at_); }

    // A CR just before each byte of the word.
    bit_word cr_before(std::size_t word) const {
        return (rows_.cr[word] << 1) | (word > first() ? rows_.cr[word - 1] >> (word_bits - 1) : 0);
    }

  private:
    const mark_rows& rows_;
    std::size_t at_;
    std::size_t end_;
};

// For each count c of 1 to 4, the newlines of the word that end a line with at least c
// characters; all none when no line ending in it has a character, as in most words of a run
// of empty lines, which are left at that.
inline std::array<bit_word, date_setting_chars + 1> lines_by_chars(const run_words& run,
                                                                   std::size_t word) {
    const bit_word newlines = run.newlines(word);
    const bit_word here = run.bounds(word);
    const bit_word before = word > run.first() ? run.bounds(word - 1) : ~bit_word{0};
    const bit_word cr_before = run.cr_before(word);
    // clear[k]: the k bytes before are inside the line.
    std::array<bit_word, date_setting_chars + 2> clear{};
    clear[0] = ~bit_word{0};
    const auto clear_up_to = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            clear[k] = clear[k - 1] & ~((here << k) | (before >> (word_bits - k)));
        }
    };
    const auto lines_with = [&](std::size_t chars) {
        return newlines & (clear[chars + 1] | (clear[chars] & ~cr_before));
    };
    std::array<bit_word, date_setting_chars + 1> lines{};
    clear_up_to(1, 3);
    if (lines_with(1) == 0) {
        return lines;
    }
    clear_up_to(3, clear.size());
    for (std::size_t c = 1; c <= date_setting_chars; ++c) {
        lines[c] = lines_with(c);
    }
    return lines;
}

// For each count c of 1 to 4, the newline of the last line in the run [at, end) of whole
// lines with at least c characters (its bytes before the LF, less the CR of a CR LF), or
// no_bit. Index 0 is the run's last newline.
inline std::array<std::size_t, date_setting_chars + 1> last_lines_with_chars(const mark_rows& rows,
                                                                             std::size_t at,
                                                                             std::size_t end) {
    std::array<std::size_t, date_setting_chars + 1> found;
    found.fill(no_bit);
    found[0] = end - 1;
    std::size_t missing = date_setting_chars;
    const run_words run(rows, at, end);
    for (std::size_t word = run.last();; --word) {
        const auto lines = lines_by_chars(run, word);
        // A line with fewer characters ends wherever one with more does.
        for (std::size_t c = 1; c <= date_setting_chars && lines[c] != 0; ++c) {
            if (found[c] == no_bit) {
                found[c] = word * word_bits + word_bits - 1 -
                           static_cast<std::size_t>(std::countl_zero(lines[c]));
                --missing;
            }
        }
        if (missing == 0 || word == run.first()) {
            return found;
        }
    }
}

// Brings the date places of `period` up to the end of the ordinary run [at, end) of the
// block `bytes`.
inline void take_run_period(log_period& period, const char* bytes, block_marks& marks,
                            std::size_t at, std::size_t end) {
    period.flush(bytes);
    const bit_word* line_ends = marks.rows().line_end.data();
    // The piece of the line that ends at `newline`.
    const auto line_at = [&](std::size_t newline) {
        const std::size_t before = last_set(line_ends, at, newline);
        return line_piece(bytes, before == no_bit ? at : before + 1, newline);
    };
    // Nearly always the run's last line sets every position.
    const piece last = line_at(end - 1);
    if (last.end - last.start >= date_setting_chars) {
        period.take(bytes, last);
        return;
    }
    // Otherwise each position comes from the last line long enough to reach it: those
    // lines, oldest first.
    auto newlines = last_lines_with_chars(marks.rows_with_crs(), at, end);
    std::sort(newlines.begin(), newlines.end());
    std::size_t taken = no_bit;
    for (const std::size_t newline : newlines) {
        if (newline != no_bit && newline != taken) {
            period.take(bytes, line_at(newline));
            taken = newline;
        }
    }
}
