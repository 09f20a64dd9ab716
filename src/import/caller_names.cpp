#include "import/caller_names.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "import/log_line.hpp"

namespace import {
namespace {

constexpr std::size_t pair_count = std::size_t{1} << 16U;
constexpr std::size_t byte_count = std::size_t{1} << 8U;

std::size_t byte_at(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]);
}

std::size_t pair_at(std::string_view text, std::size_t at) {
    return byte_at(text, at) << 8U | byte_at(text, at + 1);
}

// The bucket of a name: its first two bytes, or past all pairs its one byte.
std::size_t start_key(std::string_view name) {
    return name.size() == 1 ? pair_count + byte_at(name, 0) : pair_at(name, 0);
}

}  // namespace

caller_names::caller_names(std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        add(name);
        if (std::string written = door_caller(name); written != name) {
            add(written_forms_.emplace_back(std::move(written)));
        }
    }
    by_start_.assign(names_.begin(), names_.end());
    std::sort(by_start_.begin(), by_start_.end(), [](std::string_view a, std::string_view b) {
        const std::size_t key_a = start_key(a);
        const std::size_t key_b = start_key(b);
        return key_a != key_b ? key_a < key_b : a.size() < b.size();
    });
    // starts_[key] is the first name of bucket `key` or later; the last entry ends them all.
    starts_.assign(pair_count + byte_count + 1, 0);
    std::size_t at = 0;
    for (std::size_t key = 0; key < starts_.size(); ++key) {
        while (at < by_start_.size() && start_key(by_start_[at]) < key) {
            ++at;
        }
        starts_[key] = static_cast<std::uint32_t>(at);
    }
    make_skips();
}

void caller_names::make_skips() {
    // Below this a window moves on too little to pay for its table.
    constexpr std::size_t shortest_worth_skipping = 4;
    shortest_ = by_start_.empty() ? 0 : by_start_.front().size();
    for (const std::string_view name : by_start_) {
        shortest_ = std::min(shortest_, name.size());
    }
    shortest_ = std::min<std::size_t>(shortest_, std::numeric_limits<std::uint8_t>::max());
    if (shortest_ < shortest_worth_skipping) {
        return;
    }
    // A pair at `j` in the first shortest_ bytes of a name lets a window whose last pair it
    // is move on by shortest_ - 2 - j; one in no name's first bytes by shortest_ - 1.
    skip_.assign(pair_count, static_cast<std::uint8_t>(shortest_ - 1));
    for (const std::string_view name : by_start_) {
        for (std::size_t j = 0; j + 1 < shortest_; ++j) {
            std::uint8_t& skip = skip_[pair_at(name, j)];
            skip = std::min(skip, static_cast<std::uint8_t>(shortest_ - 2 - j));
        }
    }
}

void caller_names::add(std::string_view name) {
    if (name.empty() || !names_.insert(name).second) {
        return;
    }
    longest_ = std::max(longest_, name.size());
    if (name.size() == 1) {
        single_bytes_.set(byte_at(name, 0));
        any_single_ = true;
    } else {
        first_pairs_.set(pair_at(name, 0));
    }
}

// The size of the shortest name of bucket `key` that counts and starts at `at`, or 0.
std::size_t caller_names::other_at(std::string_view line, std::size_t at, std::size_t key,
                                   const own_forms& own) const {
    for (std::size_t i = starts_[key]; i < starts_[key + 1]; ++i) {
        const std::string_view name = by_start_[i];
        if (at + name.size() > line.size()) {
            return 0;
        }
        // A name that the caller's own line holds already counts it, wherever else it is.
        if (at + name.size() > own.head && line.substr(at, name.size()) == name &&
            name != own.given && name != own.written &&
            line.substr(0, own.head).find(name) == std::string_view::npos) {
            return name.size();
        }
    }
    return 0;
}

std::size_t caller_names::other_size_at(std::string_view line, std::size_t at, std::size_t head,
                                        std::string_view own, std::string_view own_written) const {
    if (by_start_.empty() || at >= line.size()) {
        return 0;
    }
    const own_forms forms{head, own, own_written};
    if (const std::size_t single = other_at(line, at, pair_count + byte_at(line, at), forms);
        single != 0) {
        return single;
    }
    return at + 1 < line.size() ? other_at(line, at, pair_at(line, at), forms) : 0;
}

std::size_t caller_names::first_other(std::string_view line, std::size_t head, std::string_view own,
                                      std::string_view own_written) const {
    if (by_start_.empty()) {
        return std::string_view::npos;
    }
    const own_forms forms{head, own, own_written};
    const std::size_t from = head >= longest_ ? head - longest_ + 1 : 0;
    if (!skip_.empty()) {
        return first_by_skips(line, from, forms);
    }
    // Most places of a line start no name: the loop tests a bit for each, and only where
    // one is set looks at the names.
    for (std::size_t at = from; at < line.size(); ++at) {
        const std::size_t byte = byte_at(line, at);
        if (any_single_ && single_bytes_[byte] &&
            other_at(line, at, pair_count + byte, forms) != 0) {
            return at;
        }
        if (at + 1 < line.size()) {
            const std::size_t pair = byte << 8U | byte_at(line, at + 1);
            if (first_pairs_[pair] && other_at(line, at, pair, forms) != 0) {
                return at;
            }
        }
    }
    return std::string_view::npos;
}

// The same search a window of shortest_ bytes at a time: a name starts only where the
// window's last pair allows it.
std::size_t caller_names::first_by_skips(std::string_view line, std::size_t from,
                                         const own_forms& own) const {
    for (std::size_t at = from; at + shortest_ <= line.size();) {
        const std::size_t skip = skip_[pair_at(line, at + shortest_ - 2)];
        if (skip != 0) {
            at += skip;
            continue;
        }
        const std::size_t pair = pair_at(line, at);
        if (first_pairs_[pair] && other_at(line, at, pair, own) != 0) {
            return at;
        }
        ++at;
    }
    return std::string_view::npos;
}

}  // namespace import
