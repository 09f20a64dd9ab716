// The scanners of the user name's starts: first the bytes with the name's first character
// there and its last in place, the candidates; then those of them where the whole name
// starts, narrowed down as name_search.hpp has worked out for the name.
//
// Part of a kernel's body (kernel_body.hpp), compiled inside each kernel's namespace over
// its vector type `vector`.
#pragma once

#include "kernels/byte_scanners.hpp"

// The candidates: the bytes with the name's first character there and its last in place.
// For a name of one or two characters without a final CR they are the starts. A value of
// its own, which the marking loop keeps in registers.
class candidate_scanner {
  public:
    explicit candidate_scanner(std::string_view name)
        : last_place_(name.empty() ? 0 : name.size() - 1),
          first_(vector::splat(name.empty() ? '\0' : name.front())),
          last_(vector::splat(name.empty() ? '\0' : name.back())) {}

    bit_word word(const char* at) const {
        return word_bits_of(at, [this](const char* p) {
            return vector::bits(vector::both(vector::equal(vector::load(p), first_),
                                             vector::equal(vector::load(p + last_place_), last_)));
        });
    }

  private:
    std::size_t last_place_;
    vec first_;
    vec last_;
};

// The starts among the candidates.
class name_scanner {
    // The longest name in vectors.
    static constexpr std::size_t name_parts = (longest_name + vector::width - 1) / vector::width;

  public:
    // How far past a word's first byte the scanner reads: the name after the word's last
    // byte, the byte after the name, and the name compared in whole vectors.
    static constexpr std::size_t reach =
        std::max(word_bits + longest_name, word_bits + name_parts * vector::width);

    explicit name_scanner(const name_search& search) : search_(search), name_(search.name()) {
        std::array<char, name_parts * vector::width> padded{};
        name_.copy(padded.data(), padded.size());
        for (std::size_t i = 0; i < name_parts; ++i) {
            parts_[i] = vector::load(padded.data() + i * vector::width);
        }
    }

    // The starts among a word's candidates, for a name without a short repeat; `room`
    // bytes of the block are left from `at` on. Kept out of the marking loop, which then
    // keeps its vectors in registers.
    [[gnu::noinline]] bit_word starts(const char* at, bit_word candidates, std::size_t room) const {
        return settled(at, candidates, room);
    }

    // The same, in line, for a loop that keeps nothing in registers across it.
    bit_word settled(const char* at, bit_word candidates, std::size_t room) const {
        if (!many(candidates)) {
            return not_before_line_end(at, compared(at, candidates), room);
        }
        bit_word found = narrowed(at, candidates);
        if (search_.then() == name_search::finish::compare && found != 0) {
            found = compared(at, found);
        }
        return not_before_line_end(at, found, room);
    }

    // The same for a name with a short repeat, given the candidates from which the bytes
    // go on repeating it (repeat_runs.hpp).
    bit_word repeating_starts(const char* at, bit_word repeating, std::size_t room) const {
        return not_before_line_end(at, narrowed(at, repeating), room);
    }

  private:
    // The starts whose name is not followed by an LF inside the block: the reader drops a
    // CR before an LF, so a name ending in CR does not match there. Past the block the
    // bytes are not the log's.
    bit_word not_before_line_end(const char* at, bit_word starts, std::size_t room) const {
        if (!search_.ends_in_cr() || starts == 0) {
            return starts;
        }
        const std::size_t within = room > name_.size() ? room - name_.size() : 0;
        return starts & ~(byte_scanner('\n').word(at + name_.size()) &
                          low_bits(std::min(within, word_bits)));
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
            starts &= byte_scanner(name_[position]).word(at + position);
            if (starts == 0) {
                return 0;
            }
        }
        return starts;
    }

    bool name_at(const char* p) const {
        bit_word missing = 0;
        for (std::size_t i = 0; i * vector::width < name_.size(); ++i) {
            const std::size_t count = std::min(name_.size() - i * vector::width, vector::width);
            missing |=
                ~vector::bits(vector::equal(vector::load(p + i * vector::width), parts_[i])) &
                low_bits(count);
        }
        return missing == 0;
    }

    const name_search& search_;
    std::string_view name_;
    vec parts_[name_parts];
};
