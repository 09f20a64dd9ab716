#include "caller_table.hpp"

#include <cstring>

namespace report {
namespace {

constexpr std::size_t first_slots = 1024;

// A name's hash eight bytes at a time: names are short, and the table only needs them
// spread over its slots.
std::uint64_t hash_of(std::string_view name) {
    constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = name.size() * multiplier;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= name.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data() + at, sizeof word);
        hash = (hash ^ word) * multiplier;
        hash ^= hash >> 29;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, name.data() + at, name.size() - at);
    hash = (hash ^ tail) * multiplier;
    return hash ^ (hash >> 32);
}

}  // namespace

caller_table::caller_table() : slots_(first_slots, 0) {}

caller_count& caller_table::entry_for(std::string_view name) {
    const std::uint64_t hash = hash_of(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = slots_[slot];
        if (held == 0) {
            callers_.push_back(caller_count{std::string(name), 0, 0});
            hashes_.push_back(hash);
            slots_[slot] = static_cast<std::uint32_t>(callers_.size());
            if (callers_.size() * 2 > slots_.size()) {
                grow();
            }
            return callers_.back();
        }
        if (hashes_[held - 1] == hash && callers_[held - 1].name == name) {
            return callers_[held - 1];
        }
    }
}

// Twice the slots, so that at most half of them are taken.
void caller_table::grow() {
    std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = 0; i < callers_.size(); ++i) {
        std::size_t slot = hashes_[i] & mask;
        while (slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots[slot] = static_cast<std::uint32_t>(i + 1);
    }
    slots_ = std::move(slots);
}

}  // namespace report
