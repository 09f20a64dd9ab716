#include "caller_table.hpp"

#include <cstring>

namespace report {
namespace {

constexpr std::size_t first_slots = 1024;
constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15u;

std::uint64_t word_at(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The bytes of a word that belong to a name with `left` bytes from the word's start: the
// rest cleared, whatever the byte order.
std::uint64_t first_bytes(std::uint64_t word, std::size_t left) {
    if (left >= sizeof word) {
        return word;
    }
    unsigned char bytes[sizeof word];
    std::memcpy(bytes, &word, sizeof word);
    std::memset(bytes + left, 0, sizeof word - left);
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// A long name's hash eight bytes at a time.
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

template <typename Slot>
void grow(std::vector<Slot>& slots, std::uint64_t (*hash)(const Slot&)) {
    std::vector<Slot> grown(slots.size() * 2);
    const std::size_t mask = grown.size() - 1;
    for (const Slot& slot : slots) {
        if (slot.caller != 0) {
            std::size_t at = hash(slot) & mask;
            while (grown[at].caller != 0) {
                at = (at + 1) & mask;
            }
            grown[at] = slot;
        }
    }
    slots = std::move(grown);
}

}  // namespace

caller_table::caller_table() : short_slots_(first_slots), long_slots_(first_slots) {}

void caller_table::add(std::string_view name, bool upload) {
    const std::size_t caller =
        name.size() <= short_name_bytes ? short_caller(name) : long_caller(name);
    ++(upload ? callers_[caller].uploads : callers_[caller].downloads);
}

std::size_t caller_table::new_caller(std::string_view name) {
    callers_.push_back(caller_count{std::string(name), 0, 0});
    return callers_.size();
}

std::size_t caller_table::short_caller(std::string_view name) {
    const short_key key{first_bytes(word_at(name.data()), name.size()),
                        first_bytes(word_at(name.data() + 8), name.size() - std::min<std::size_t>(name.size(), 8)),
                        name.size()};
    const auto hash = [](const short_slot& slot) {
        const std::uint64_t mixed = (slot.key.low * multiplier) ^ slot.key.high ^ slot.key.size;
        return (mixed * multiplier) >> 20;
    };
    std::size_t mask = short_slots_.size() - 1;
    for (std::size_t at = hash({key, 0}) & mask;; at = (at + 1) & mask) {
        short_slot& slot = short_slots_[at];
        if (slot.key == key && slot.caller != 0) {
            return slot.caller - 1;
        }
        if (slot.caller == 0) {
            slot = {key, new_caller(name)};
            const std::size_t index = slot.caller - 1;
            if (++short_used_ * 2 > short_slots_.size()) {
                grow<short_slot>(short_slots_, +hash);
            }
            return index;
        }
    }
}

std::size_t caller_table::long_caller(std::string_view name) {
    const std::uint64_t hash = hash_of(name);
    const std::size_t mask = long_slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        long_slot& slot = long_slots_[at];
        if (slot.caller == 0) {
            slot = {hash, new_caller(name)};
            const std::size_t index = slot.caller - 1;
            if (++long_used_ * 2 > long_slots_.size()) {
                grow<long_slot>(long_slots_, [](const long_slot& s) { return s.hash; });
            }
            return index;
        }
        if (slot.hash == hash && callers_[slot.caller - 1].name == name) {
            return slot.caller - 1;
        }
    }
}

}  // namespace report
