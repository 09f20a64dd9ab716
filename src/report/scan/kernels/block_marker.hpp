// The marker of a block: one pass over its words that combines the scanners' masks into
// the rows of mark_rows.hpp, and finds where an end-of-file mark ends the log; and the
// block's marks, which hold those rows for the walk and mark the CR row only when asked.
//
// Part of a kernel's body (kernel_body.hpp), compiled inside each kernel's namespace over
// its vector type `vector`.
#pragma once

#include "kernels/byte_scanners.hpp"
#include "kernels/name_scanner.hpp"
#include "kernels/repeat_runs.hpp"
#include "kernels/run_marker.hpp"

class block_marker {
  public:
    // How far past a word's first byte marking it reads.
    static constexpr std::size_t reach = std::max(name_scanner::reach, repeat_runs::reach);
    static_assert(reach <= mark_room, "a kernel reads no further than a block's buffer holds");

    explicit block_marker(const name_search& search) : search_(search), names_(search) {}

    // Marks the block from word `from` on, the words before it being those the run marker
    // counted, and returns where its log ends: at its first end-of-file mark, or at its
    // end. The marks past that are not the log's.
    std::size_t mark(const char* data, std::size_t length, mark_rows& rows, std::size_t from) {
        // Each way of finding the name its own loop, so that the loop asks nothing of it.
        bool end_mark = false;
        switch (search_.how_found()) {
            case finding::none:
                end_mark = mark_words<finding::none>(data, from, length, rows);
                break;
            case finding::by_ends:
                end_mark = mark_words<finding::by_ends>(data, from, length, rows);
                break;
            case finding::by_settling:
                end_mark = mark_words<finding::by_settling>(data, from, length, rows);
                break;
            case finding::after_runs: {
                repeat_runs repeats(search_);
                end_mark = mark_words<finding::after_runs>(data, 0, length, rows, &repeats);
                repeats.finish(data, words_in(length));
                settle_starts(data, length, rows, repeats);
                break;
            }
        }
        if (!end_mark) {
            return length;
        }
        // The mark may lie past `length`, in the rest of the last word.
        const void* mark = std::memchr(data, xferbar::dos::end_of_file_mark, length);
        return mark != nullptr ? static_cast<std::size_t>(static_cast<const char*>(mark) - data)
                               : length;
    }

    // The CR row, which only the dates of a run that ends in short lines ask for.
    static void mark_crs(const char* data, std::size_t length, mark_rows& rows) {
        const byte_scanner crs('\r');
        for (std::size_t w = 0; w < words_in(length); ++w) {
            rows.cr[w] = crs.word(data + w * word_bits);
        }
    }

  private:
    // The marking loop settles the candidates of finding::by_settling in the loop, and
    // those of finding::after_runs after it.
    using finding = name_search::finding;

    static std::size_t words_in(std::size_t length) { return (length + word_bits - 1) / word_bits; }

    // Marks the words of the block from word `from` on and returns whether they hold an
    // end-of-file mark. The scanners are its own values, kept in registers: the call that
    // settles a word's candidates sees none of them.
    template <finding how>
    bool mark_words(const char* data, std::size_t from, std::size_t length, mark_rows& rows,
                    repeat_runs* repeats = nullptr) {
        const byte_scanner line_ends('\n');
        const byte_scanner nuls('\0');
        const upload_scanner uploads;
        const candidate_scanner candidates(search_.name());
        end_mark_scanner end_marks;
        std::size_t name_words = 0;
        for (std::size_t w = from; w < words_in(length); ++w) {
            const char* at = data + w * word_bits;
            // All the scanners before any store: a store to the rows could be to the block's
            // bytes, as far as the compiler knows, which would have to be loaded again.
            const bit_word line_end = line_ends.word(at);
            const bit_word nul = nuls.word(at);
            const bit_word upload = uploads.word(at);
            end_marks.word(at);
            bit_word starts = 0;
            if constexpr (how != finding::none) {
                starts = candidates.word(at);
            }
            if constexpr (how == finding::after_runs) {
                repeats->keep(w, repeats->word(at));
            }
            if constexpr (how == finding::by_settling) {
                starts = starts != 0 ? names_.starts(at, starts, length - w * word_bits) : 0;
            }
            rows.line_end[w] = line_end;
            rows.nul[w] = nul;
            rows.upload[w] = upload;
            rows.name[w] = starts;
            rows.any[w] = nul | upload | starts;
            name_words += starts != 0 ? 1 : 0;
        }
        rows.name_words = name_words;
        return end_marks.seen();
    }

    // After the loop, the words with candidates keep the exact starts.
    void settle_starts(const char* data, std::size_t length, mark_rows& rows,
                       const repeat_runs& repeats) const {
        for (std::size_t w = 0; w < words_in(length); ++w) {
            if (rows.name[w] != 0) {
                const bit_word starts = names_.repeating_starts(data + w * word_bits,
                                                                rows.name[w] & repeats.repeating(w),
                                                                length - w * word_bits);
                rows.name[w] = starts;
                rows.any[w] = rows.nul[w] | rows.upload[w] | starts;
                rows.name_words -= starts == 0 ? 1 : 0;
            }
        }
    }

    const name_search& search_;
    name_scanner names_;
};

// The marks of the block being scanned: the rows the marker fills in one pass, and the CR
// row, which only the dates of a run that ends in short lines ask for, so that it is marked
// the first time it is asked for in a block, and only then.
class block_marks {
  public:
    block_marks() : rows_(std::make_unique_for_overwrite<mark_rows>()) {}

    // Counts the run of ordinary lines that the `length` bytes of `bytes` start with, as
    // far as it goes in plain words, marking their line ends (run_marker.hpp).
    ordinary_run count_ordinary(const char* bytes, std::size_t length, const name_search& name) {
        return run_marker(name).count(bytes, length, *rows_);
    }

    // Marks the `length` bytes of `bytes`, which stay readable mark_room bytes past the
    // start of their last word, from the end of the run `counted` that count_ordinary()
    // took (or from their start), and returns where the log ends in them: at the first
    // end-of-file mark, or at `length`.
    std::size_t mark(const char* bytes, std::size_t length, const name_search& name,
                     const ordinary_run& counted) {
        bytes_ = bytes;
        length_ = length;
        crs_marked_ = false;
        return block_marker(name).mark(bytes, length, *rows_, counted.end / word_bits);
    }

    // Every row but the CR row.
    const mark_rows& rows() const { return *rows_; }

    const mark_rows& rows_with_crs() {
        if (!crs_marked_) {
            block_marker::mark_crs(bytes_, length_, *rows_);
            crs_marked_ = true;
        }
        return *rows_;
    }

  private:
    std::unique_ptr<mark_rows> rows_;
    const char* bytes_ = nullptr;
    std::size_t length_ = 0;
    bool crs_marked_ = false;
};
