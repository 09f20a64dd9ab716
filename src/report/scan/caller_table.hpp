// The downloads and uploads of every caller the log names, for the top lists. A log names
// few callers in millions of lines, each time in the same field, padded alike, so the
// table looks up the field as it stands: one of up to 16 bytes, nearly every caller's, is
// its own key in two words, compared without a branch on its bytes. Only a field not seen
// before has its padding taken off, and its name is looked up by hash among the callers.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace report {

struct caller_count {
    std::string name;
    std::int64_t downloads = 0;
    std::int64_t uploads = 0;

    friend bool operator==(const caller_count& a, const caller_count& b) = default;
};

// The bytes of a short field that the table may read: the 16 from its start, also past its
// end, which the walk's buffer holds.
inline constexpr std::size_t short_field_bytes = 16;

class caller_table {
  public:
    caller_table();

    // Counts one transfer of the caller whose field (the name and the spaces that pad it)
    // is `field`, whose first short_field_bytes bytes may be read whatever its size. A
    // field of spaces alone names no caller.
    void add(std::string_view field, bool upload) {
        const std::size_t caller =
            field.size() <= short_field_bytes ? short_field_caller(field) : named_caller(field);
        if (caller != no_caller) {
            counted& counts = callers_[caller];
            ++counts.transfers;
            counts.uploads += upload;
        }
    }

    // Every caller counted, in no particular order.
    std::vector<caller_count> take();

  private:
    // Transfers and uploads, as the tally counts them, without a branch on the direction;
    // the downloads are worked out by take().
    struct counted {
        std::string name;
        std::int64_t transfers = 0;
        std::int64_t uploads = 0;
    };

    static constexpr std::size_t no_caller = static_cast<std::size_t>(-1);

    // A short field's bytes in two words, those past its end cleared, and its size.
    struct short_key {
        std::uint64_t low;
        std::uint64_t high;
        std::uint64_t size;
        bool operator==(const short_key&) const = default;
    };
    struct short_slot {
        short_key key;
        bool used;
        std::size_t caller;
    };
    struct name_slot {
        std::uint64_t hash;
        // The caller's index plus one, or 0 when free.
        std::size_t caller;
    };

    // Looked up in line, since nearly every transfer takes this way; a field not seen
    // before goes on to new_short_field.
    std::size_t short_field_caller(std::string_view field) {
        const short_key key = key_of(field);
        const std::size_t mask = short_slots_.size() - 1;
        for (std::size_t at = short_hash(key) & mask;; at = (at + 1) & mask) {
            const short_slot& slot = short_slots_[at];
            if (!slot.used) {
                return new_short_field(field, key, at);
            }
            if (slot.key == key) {
                return slot.caller;
            }
        }
    }

    static std::uint64_t word_at(const char* at) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        return word;
    }

    // The bytes of a word that belong to a field with `left` bytes from the word's start,
    // the rest cleared: the low bytes of the loaded word on a little-endian processor, the
    // high ones on a big-endian one.
    static std::uint64_t first_bytes(std::uint64_t word, std::size_t left) {
        if (left >= sizeof word) {
            return word;
        }
        const unsigned kept_bits = static_cast<unsigned>(8 * left);
        if constexpr (std::endian::native == std::endian::little) {
            return word & ((std::uint64_t{1} << kept_bits) - 1);
        } else {
            return kept_bits == 0 ? 0 : word & (~std::uint64_t{0} << (64 - kept_bits));
        }
    }

    static short_key key_of(std::string_view field) {
        const std::size_t size = field.size();
        const std::size_t past_first =
            size > sizeof(std::uint64_t) ? size - sizeof(std::uint64_t) : 0;
        return {first_bytes(word_at(field.data()), size),
                first_bytes(word_at(field.data() + sizeof(std::uint64_t)), past_first), size};
    }

    static std::uint64_t short_hash(const short_key& key) {
        constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15u;
        return (((key.low * multiplier) ^ key.high ^ key.size) * multiplier) >> 20;
    }

    std::size_t new_short_field(std::string_view field, const short_key& key, std::size_t at);
    std::size_t named_caller(std::string_view field);

    std::vector<short_slot> short_slots_;
    std::size_t short_used_ = 0;
    std::vector<name_slot> name_slots_;
    std::size_t names_used_ = 0;
    std::vector<counted> callers_;
};

}  // namespace report
