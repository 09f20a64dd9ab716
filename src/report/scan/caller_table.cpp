#include "caller_table.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "transfer_fields.hpp"

namespace report {
namespace {

constexpr std::size_t first_slots = 1024;
constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15u;

std::uint64_t word_at(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The bytes of a word that belong to a field with `left` bytes from the word's start, the
// rest cleared: the low bytes of the loaded word on a little-endian processor, the high
// ones on a big-endian one.
std::uint64_t first_bytes(std::uint64_t word, std::size_t left) {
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

// A name's hash eight bytes at a time.
std::uint64_t hash_of(std::string_view name) {
    std::uint64_t hash = name.size() * multiplier;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= name.size(); at += sizeof(std::uint64_t)) {
        hash = (hash ^ word_at(name.data() + at)) * multiplier;
        hash ^= hash >> 29;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, name.data() + at, name.size() - at);
    hash = (hash ^ tail) * multiplier;
    return hash ^ (hash >> 32);
}

template <typename Slot, typename Hash, typename Used>
void grow(std::vector<Slot>& slots, Hash hash, Used used) {
    std::vector<Slot> grown(slots.size() * 2);
    const std::size_t mask = grown.size() - 1;
    for (const Slot& slot : slots) {
        if (used(slot)) {
            std::size_t at = hash(slot) & mask;
            while (used(grown[at])) {
                at = (at + 1) & mask;
            }
            grown[at] = slot;
        }
    }
    slots = std::move(grown);
}

}  // namespace

caller_table::caller_table() : short_slots_(first_slots), name_slots_(first_slots) {}

std::size_t caller_table::short_field_caller(std::string_view field) {
    const std::size_t size = field.size();
    const short_key key{first_bytes(word_at(field.data()), size),
                        first_bytes(word_at(field.data() + 8), size - std::min<std::size_t>(size, 8)),
                        size};
    const auto hash = [](const short_slot& slot) {
        const std::uint64_t mixed = (slot.key.low * multiplier) ^ slot.key.high ^ slot.key.size;
        return (mixed * multiplier) >> 20;
    };
    const auto used = [](const short_slot& slot) { return slot.used; };
    const std::size_t mask = short_slots_.size() - 1;
    for (std::size_t at = hash({key, true, 0}) & mask;; at = (at + 1) & mask) {
        short_slot& slot = short_slots_[at];
        if (slot.used && slot.key == key) {
            return slot.caller;
        }
        if (!slot.used) {
            const std::size_t caller = named_caller(field);
            slot = {key, true, caller};
            if (++short_used_ * 2 > short_slots_.size()) {
                grow(short_slots_, hash, used);
            }
            return caller;
        }
    }
}

std::size_t caller_table::named_caller(std::string_view field) {
    const std::string_view name = trimmed_caller(field);
    if (name.empty()) {
        return no_caller;
    }
    const std::uint64_t hash = hash_of(name);
    const std::size_t mask = name_slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        name_slot& slot = name_slots_[at];
        if (slot.caller == 0) {
            callers_.push_back(caller_count{std::string(name), 0, 0});
            slot = {hash, callers_.size()};
            if (++names_used_ * 2 > name_slots_.size()) {
                grow(
                    name_slots_, [](const name_slot& s) { return s.hash; },
                    [](const name_slot& s) { return s.caller != 0; });
            }
            return callers_.size() - 1;
        }
        if (slot.hash == hash && callers_[slot.caller - 1].name == name) {
            return slot.caller - 1;
        }
    }
}

}  // namespace report
