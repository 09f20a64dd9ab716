// The run marker: counts the run of ordinary lines a block starts with while it marks the
// run's line ends, in one pass over the block's words, for as long as the words are plain
// (run_counter.hpp): no NUL or end-of-file mark, and no line ending in them longer than an
// ordinary one. Nearly every block of a real log is such lines from its start to its end,
// so that this pass does nearly all that marking the whole block and then counting its run
// from the marks would, at about the cost of the marking alone. The block marker then marks
// the rest of the block, from the line the run could not end.
//
// The pass keeps its counts and carries in registers and calls nothing, since a call would
// have them kept in memory across it: the candidates of a name that its first and last
// characters do not settle are only noted in the pass, and settled after it together with
// the counting of the user's lines, which few words have a part in.
//
// Part of a kernel's body (kernel_body.hpp), compiled inside each kernel's namespace over
// its vector type `vector`.
#pragma once

#include "kernels/byte_scanners.hpp"
#include "kernels/marked_segments.hpp"
#include "kernels/name_scanner.hpp"
#include "kernels/run_counter.hpp"

class run_marker {
  public:
    explicit run_marker(const name_search& search) : search_(search), names_(search) {}

    // Counts the run from the start of the `length` bytes at `data`, which start a line, and
    // marks the line ends of its words in `rows`; returns the run, up to the last newline
    // before the first word it did not take. None for a name with a short repeat, whose
    // starts are settled only once the whole block is marked.
    ordinary_run count(const char* data, std::size_t length, mark_rows& rows) {
        switch (search_.how_found()) {
            case finding::none:
                return count_words<finding::none>(data, length, rows);
            case finding::by_ends:
                return count_words<finding::by_ends>(data, length, rows);
            case finding::by_settling:
                return count_words<finding::by_settling>(data, length, rows);
            case finding::after_runs:
                break;
        }
        return {0, {}};
    }

  private:
    // The candidates of finding::by_settling are settled after the pass.
    using finding = name_search::finding;

    template <finding how>
    ordinary_run count_words(const char* data, std::size_t length, mark_rows& rows) {
        const byte_scanner line_ends('\n');
        const run_stop_scanner stops;
        const upload_scanner uploads;
        const candidate_scanner candidates(search_.name());
        marked_segments upload_lines;
        marked_segments user_lines;
        piece_counts counts;
        // The words with candidates, for settling after the pass.
        std::size_t candidate_words = 0;
        // How many bytes the line that goes on into the next word has had so far.
        std::size_t open = 0;
        std::size_t w = 0;
        for (; w < length / word_bits; ++w) {
            const char* at = data + w * word_bits;
            const bit_word line_end = line_ends.word(at);
            const std::size_t longest = open + static_cast<std::size_t>(std::countr_zero(line_end));
            if (stops.any(at) || longest > longest_ordinary) {
                break;
            }
            const bit_word upload_end = upload_lines.next(line_end, uploads.word(at));
            counts.pieces += std::popcount(line_end);
            counts.uploads += std::popcount(upload_end);
            rows.line_end[w] = line_end;
            if constexpr (how == finding::by_ends) {
                const bit_word user_end = user_lines.next(line_end, candidates.word(at));
                counts.user_pieces += std::popcount(user_end);
                counts.user_uploads += std::popcount(user_end & upload_end);
            }
            if constexpr (how == finding::by_settling) {
                // Listed without a branch: whether a word has candidates is as good as random.
                const bit_word starts = candidates.word(at);
                candidates_[candidate_words] = {w, starts};
                candidate_words += starts != 0 ? 1 : 0;
                rows.upload_end[w] = upload_end;
            }
            open = line_end != 0 ? static_cast<std::size_t>(std::countl_zero(line_end))
                                 : open + word_bits;
        }
        if (candidate_words != 0) {
            count_user_lines(data, length, w, candidate_words, rows, counts);
        }
        return {w * word_bits - open, counts};
    }

    // Counts the user's lines among the run's, which ends in word `words`, from the words
    // with candidates the pass listed and those that the user's lines go on into.
    void count_user_lines(const char* data, std::size_t length, std::size_t words,
                          std::size_t candidate_words, const mark_rows& rows,
                          piece_counts& counts) const {
        marked_segments user_lines;
        const auto take = [&](std::size_t w, bit_word starts) {
            const bit_word user_ends = user_lines.next(rows.line_end[w], starts);
            counts.user_pieces += std::popcount(user_ends);
            counts.user_uploads += std::popcount(user_ends & rows.upload_end[w]);
        };
        // The first word not yet taken; those skipped hold no start and no line going on.
        std::size_t next = 0;
        for (std::size_t i = 0; i < candidate_words; ++i) {
            const candidate_word& found = candidates_[i];
            for (; user_lines.carrying() && next < found.word; ++next) {
                take(next, 0);
            }
            const std::size_t at = found.word * word_bits;
            take(found.word, names_.settled(data + at, found.candidates, length - at));
            next = found.word + 1;
        }
        for (; user_lines.carrying() && next < words; ++next) {
            take(next, 0);
        }
    }

    // A word of the pass and its candidates.
    struct candidate_word {
        std::size_t word;
        bit_word candidates;
    };

    const name_search& search_;
    name_scanner names_;
    // The words with candidates the pass has listed, and room for every word.
    std::array<candidate_word, max_block_words> candidates_;
};
