// The marking of a block, written once over a vector type and compiled for each kernel's
// width. The vector type V gives:
//   vec, width               a vector of `width` bytes, a whole number of them to a word
//   load(at)                 the bytes from `at` on, at any alignment
//   splat(ch)                `ch` in every byte
//   equal(a, b)              all ones in the bytes where a and b are equal
//   both(a, b), either(a, b) and, or
//   bits(lanes)              the top bit of each byte, byte 0 lowest
//
// A block is marked a word at a time, each row at once, the user name's starts among them
// (see name_search.hpp). For a name that repeats a period, the possible starts are settled
// after the loop, once the runs of repeated bytes past each word are known.
//
// Part of kernel_body.hpp, which each kernel includes inside its target region.
#pragma once

#include "report/scan/kernel_region.hpp"

namespace report {

template <class V>
class block_marker {
    using vec = typename V::vec;
    static_assert(word_bits % V::width == 0, "a word is a whole number of vectors");
    static constexpr std::size_t lanes = word_bits / V::width;
    // The longest name in vectors.
    static constexpr std::size_t name_parts = (longest_name + V::width - 1) / V::width;
    // The repeat rows' runs reach at most this many words past a word.
    static constexpr std::size_t run_words = 2;

  public:
    // How far past a word's first byte marking it reads: the name after its last byte, the
    // byte after the name, the name compared in whole vectors, and the words of repeat
    // rows after the block's last word, whose bytes are compared with those a period on.
    static constexpr std::size_t reach =
        std::max({word_bits + longest_name, word_bits + name_parts* V::width,
                  (run_words + 1) * word_bits + name_search::longest_period});
    static_assert(reach <= mark_room, "a kernel reads no further than a block's buffer holds");
    static_assert(longest_name - 1 <= run_words * word_bits, "a run fits in the words after it");

    explicit block_marker(const name_search& search) : search_(search), name_(search.name()) {
        std::array<char, name_parts * V::width> padded{};
        name_.copy(padded.data(), padded.size());
        for (std::size_t i = 0; i < name_parts; ++i) {
            parts_[i] = V::load(padded.data() + i * V::width);
        }
    }

    // Marks the block and returns where its log ends: at its first end-of-file mark, or
    // at its end. The marks past that are not the log's.
    std::size_t mark(const char* data, std::size_t length, mark_rows& rows) {
        // Each case its own loop, so that the loop asks nothing of the name.
        bool end_of_file = false;
        if (name_.empty()) {
            end_of_file = mark_words<finding::none>(data, length, rows);
        } else if (search_.settled_by_ends()) {
            end_of_file = mark_words<finding::by_ends>(data, length, rows);
        } else if (search_.then() != name_search::finish::repeats) {
            end_of_file = mark_words<finding::in_loop>(data, length, rows);
        } else {
            end_of_file = mark_words<finding::after_runs>(data, length, rows);
            find_runs((length + word_bits - 1) / word_bits + run_words,
                      name_.size() - search_.period());
            settle_starts(data, length, rows);
        }
        // The mark may lie past `length`, in the rest of the last word.
        const void* mark =
            end_of_file ? std::memchr(data, xferbar::dos::end_of_file_mark, length) : nullptr;
        return mark != nullptr ? static_cast<std::size_t>(static_cast<const char*>(mark) - data)
                               : length;
    }

    // The CR row, which only the dates of a run that ends in short lines ask for.
    static void mark_crs(const char* data, std::size_t length, mark_rows& rows) {
        for (std::size_t w = 0; w * word_bits < length; ++w) {
            rows.cr[w] = equal_bits(data + w * word_bits, '\r');
        }
    }

  private:
    // How the marking loop finds the user name's starts: none for an empty name; by its
    // first and last characters alone; settling the possible ones in the loop; or after the
    // loop, once the runs of repeated bytes that follow each word are known.
    enum class finding { none, by_ends, in_loop, after_runs };

    // Whether the words of the block hold an end-of-file mark.
    template <finding how>
    bool mark_words(const char* data, std::size_t length, mark_rows& rows) {
        constexpr bool find_user = how != finding::none;
        constexpr bool repeats = how == finding::after_runs;
        const vec newline = V::splat('\n');
        const vec zero = V::splat('\0');
        const vec end_of_file = V::splat(xferbar::dos::end_of_file_mark);
        vec end_marks = zero;
        // Plain arrays of vectors: a template argument would drop their vector attributes.
        vec marker[upload_marker.size()];
        for (std::size_t k = 0; k < upload_marker.size(); ++k) {
            marker[k] = V::splat(upload_marker[k]);
        }
        const std::size_t last = find_user ? name_.size() - 1 : 0;
        const vec first_ch = V::splat(find_user ? name_.front() : '\0');
        const vec last_ch = V::splat(find_user ? name_.back() : '\0');
        const std::size_t period = search_.period();
        std::size_t user_words = 0;
        std::size_t w = 0;
        for (; w * word_bits < length; ++w) {
            const char* at = data + w * word_bits;
            bit_word line_ends = 0;
            bit_word nuls = 0;
            bit_word uploads = 0;
            bit_word starts = 0;
            bit_word same = 0;
            for (std::size_t lane = 0; lane < lanes; ++lane) {
                const char* p = at + lane * V::width;
                const std::size_t shift = lane * V::width;
                const vec bytes = V::load(p);
                line_ends |= V::bits(V::equal(bytes, newline)) << shift;
                nuls |= V::bits(V::equal(bytes, zero)) << shift;
                end_marks = V::either(end_marks, V::equal(bytes, end_of_file));
                vec upload = V::equal(bytes, marker[0]);
                for (std::size_t k = 1; k < upload_marker.size(); ++k) {
                    upload = V::both(upload, V::equal(V::load(p + k), marker[k]));
                }
                uploads |= V::bits(upload) << shift;
                if constexpr (find_user) {
                    const vec ends =
                        V::both(V::equal(bytes, first_ch), V::equal(V::load(p + last), last_ch));
                    starts |= V::bits(ends) << shift;
                }
                if constexpr (repeats) {
                    same |= V::bits(V::equal(bytes, V::load(p + period))) << shift;
                }
            }
            if constexpr (how == finding::in_loop) {
                if (starts != 0) {
                    starts = exact_starts(at, starts, length - w * word_bits);
                }
            }
            rows.line_end[w] = line_ends;
            rows.nul[w] = nuls;
            rows.upload[w] = uploads;
            rows.user[w] = starts;
            rows.any[w] = nuls | uploads | starts;
            user_words += starts != 0 ? 1 : 0;
            if constexpr (repeats) {
                runs()[w] = same;
            }
        }
        rows.user_words = user_words;
        if constexpr (repeats) {
            // The runs of the last words go on past the block.
            for (std::size_t i = 0; i < run_words; ++i, ++w) {
                runs()[w] = repeat_bits(data + w * word_bits, period);
            }
        }
        return V::bits(end_marks) != 0;
    }

    // Turns the repeat rows of `words` words into the starts from which each of the next
    // `count` bytes equals the byte a period further on: runs of `count` set bits, found by
    // doubling the length of the run each bit stands for, the whole row at a time.
    void find_runs(std::size_t words, std::size_t count) {
        std::size_t covered = 1;
        for (; 2 * covered <= count; covered *= 2) {
            keep_runs(words, covered);
        }
        if (covered < count) {
            keep_runs(words, count - covered);
        }
    }

    // Keeps the bits whose run goes on `by` bits further; `by` is less than a word.
    void keep_runs(std::size_t words, std::size_t by) {
        const std::size_t back = word_bits - by;
        const bit_word* const from = runs();
        bit_word* const to = rows_[1 - runs_].data();
        for (std::size_t i = 0; i + 1 < words; ++i) {
            to[i] = from[i] & ((from[i] >> by) | (from[i + 1] << back));
        }
        to[words - 1] = from[words - 1] & (from[words - 1] >> by);
        runs_ = 1 - runs_;
    }

    bit_word* runs() { return rows_[runs_].data(); }
    const bit_word* runs() const { return rows_[runs_].data(); }

    // After the loop, the words with possible starts keep the exact ones.
    void settle_starts(const char* data, std::size_t length, mark_rows& rows) const {
        for (std::size_t w = 0; w * word_bits < length; ++w) {
            if (rows.user[w] != 0) {
                const bit_word starts =
                    repeating_starts(w, data + w * word_bits, rows.user[w], length - w * word_bits);
                rows.user[w] = starts;
                rows.any[w] = rows.nul[w] | rows.upload[w] | starts;
                rows.user_words -= starts == 0 ? 1 : 0;
            }
        }
    }

    // The starts of the word at `at` whose bytes are the whole name; `room` bytes of the
    // block are left from `at` on. Out of the marking loop, which then keeps its vectors in
    // registers.
    [[gnu::noinline]] bit_word exact_starts(const char* at, bit_word starts,
                                            std::size_t room) const {
        if (!many(starts)) {
            return not_before_line_end(at, compared(at, starts), room);
        }
        starts = narrowed(at, starts);
        if (search_.then() == name_search::finish::compare && starts != 0) {
            starts = compared(at, starts);
        }
        return not_before_line_end(at, starts, room);
    }

    // The same for a name that repeats a period: those whose bytes go on repeating it.
    bit_word repeating_starts(std::size_t w, const char* at, bit_word starts,
                              std::size_t room) const {
        return not_before_line_end(at, narrowed(at, starts) & runs()[w], room);
    }

    // The starts whose name is not followed by an LF inside the block: the reader drops a
    // CR before an LF, so a name ending in CR does not match there. Past the block the
    // bytes are not the log's.
    bit_word not_before_line_end(const char* at, bit_word starts, std::size_t room) const {
        if (!search_.ends_in_cr() || starts == 0) {
            return starts;
        }
        const std::size_t within = room > name_.size() ? room - name_.size() : 0;
        return starts &
               ~(equal_bits(at + name_.size(), '\n') & low_bits(std::min(within, word_bits)));
    }

    // Clearing the lowest bits rather than counting them: not every processor counts bits
    // in one instruction.
    static bool many(bit_word starts) {
        for (int i = 0; i < name_search::few_starts; ++i) {
            starts &= starts - 1;
        }
        return starts != 0;
    }

    bit_word compared(const char* at, bit_word starts) const {
        bit_word found = 0;
        for (bit_word rest = starts; rest != 0; rest &= rest - 1) {
            if (name_at(at + std::countr_zero(rest))) {
                found |= rest & (~rest + 1);
            }
        }
        return found;
    }

    // The starts left once the narrowing positions of the name are checked.
    bit_word narrowed(const char* at, bit_word starts) const {
        for (const std::uint8_t position : search_.narrowing()) {
            starts &= equal_bits(at + position, name_[position]);
            if (starts == 0) {
                return 0;
            }
        }
        return starts;
    }

    // The word's bytes from `at` that equal `ch`.
    static bit_word equal_bits(const char* at, char ch) {
        const vec wanted = V::splat(ch);
        bit_word bits = 0;
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            bits |= V::bits(V::equal(V::load(at + lane * V::width), wanted)) << (lane * V::width);
        }
        return bits;
    }

    // The word's bytes from `at` that equal the byte `distance` further on.
    bit_word repeat_bits(const char* at, std::size_t distance) const {
        bit_word bits = 0;
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            const char* p = at + lane * V::width;
            bits |= V::bits(V::equal(V::load(p), V::load(p + distance))) << (lane * V::width);
        }
        return bits;
    }

    bool name_at(const char* p) const {
        bit_word missing = 0;
        for (std::size_t i = 0; i * V::width < name_.size(); ++i) {
            const std::size_t count = std::min(name_.size() - i * V::width, V::width);
            missing |= ~V::bits(V::equal(V::load(p + i * V::width), parts_[i])) & low_bits(count);
        }
        return missing == 0;
    }

    const name_search& search_;
    std::string_view name_;
    vec parts_[name_parts];
    // For a name that repeats a period: the bytes equal to the byte a period further on,
    // and then the starts of long enough runs of them; and room for the doubling.
    std::array<std::array<bit_word, max_block_words + run_words>, 2> rows_;
    std::size_t runs_ = 0;
};

template <class V>
std::size_t mark_block(const char* data, std::size_t length, const name_search& name,
                       mark_rows& rows) {
    return block_marker<V>(name).mark(data, length, rows);
}

template <class V>
void mark_crs(const char* data, std::size_t length, mark_rows& rows) {
    block_marker<V>::mark_crs(data, length, rows);
}

}  // namespace report
