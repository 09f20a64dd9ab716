/*
 * Gives each distinct caller name an index into one list of counts, through two open-addressed
 * hash tables. A short field missing from the first table is trimmed and looked up by name in the
 * second, which adds the name if it is new; the first then remembers the answer for that exact
 * field. Fields that trim to the same name therefore share one entry.
 */
#include "caller_table.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "transfer_fields.hpp"

namespace report {
namespace {

// A power of two, and growth doubles it, so size - 1 works as the probe mask.
constexpr std::size_t first_slots = 1024;
constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15u;

// A name's hash eight bytes at a time.
std::uint64_t hash_of(std::string_view name) {
    std::uint64_t hash = name.size() * multiplier;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= name.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data() + at, sizeof word);
        hash = (hash ^ word) * multiplier;
        hash ^= hash >> 29;
    }
    // The last 0 to 7 bytes, padded with zeros; the size in the seed tells a name from the same
    // one with zero bytes after it.
    std::uint64_t tail = 0;
    std::memcpy(&tail, name.data() + at, name.size() - at);
    hash = (hash ^ tail) * multiplier;
    return hash ^ (hash >> 32);
}

// Reinserts every used slot, since the wider mask changes where probes start.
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

// `at` must be the free slot where the probe for `key` ended, as it is overwritten unchecked. A
// blank field is stored too, with no_caller.
std::size_t caller_table::new_short_field(std::string_view field, const short_key& key,
                                          std::size_t at) {
    const std::size_t caller = named_caller(field);
    short_slots_[at] = {key, true, caller};
    // Kept at most half full so that probes end at a free slot: 1024 slots double at the 513th
    // entry.
    if (++short_used_ * 2 > short_slots_.size()) {
        grow(
            short_slots_, [](const short_slot& slot) { return short_hash(slot.key); },
            [](const short_slot& slot) { return slot.used; });
    }
    return caller;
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
            callers_.push_back(counted{std::string(name), 0, 0});
            // Holds the index plus one, as zero marks a free slot. Growing below leaves `slot`
            // dangling.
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

std::vector<caller_count> caller_table::take() {
    std::vector<caller_count> callers;
    callers.reserve(callers_.size());
    for (counted& c : callers_) {
        callers.push_back({std::move(c.name), c.transfers - c.uploads, c.uploads});
    }
    callers_.clear();
    return callers;
}

}  // namespace report
