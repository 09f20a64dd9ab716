#include "import/caller_names.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "import/log_line.hpp"

namespace import {
namespace {

std::size_t byte_at(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]);
}

std::size_t pair_at(std::string_view text) {
    return byte_at(text, 0) << 8U | byte_at(text, 1);
}

}  // namespace

caller_names::caller_names(std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        add(name);
        if (std::string written = door_caller(name); written != name) {
            add(written_forms_.emplace_back(std::move(written)));
        }
    }
    std::sort(lengths_.begin(), lengths_.end());
    lengths_.erase(std::unique(lengths_.begin(), lengths_.end()), lengths_.end());
}

void caller_names::add(std::string_view name) {
    if (name.empty() || !names_.insert(name).second) {
        return;
    }
    lengths_.push_back(name.size());
    if (name.size() == 1) {
        single_bytes_.set(byte_at(name, 0));
    } else {
        first_pairs_.set(pair_at(name));
    }
}

bool caller_names::may_start(std::string_view rest) const {
    return single_bytes_.test(byte_at(rest, 0)) ||
           (rest.size() >= 2 && first_pairs_.test(pair_at(rest)));
}

std::size_t caller_names::first_other(std::string_view line, std::size_t head,
                                      std::string_view own) const {
    if (lengths_.empty()) {
        return std::string_view::npos;
    }
    const std::size_t longest = lengths_.back();
    const std::string own_written = door_caller(own);
    const std::size_t from = head >= longest ? head - longest + 1 : 0;
    const std::string_view held = line.substr(0, head);
    for (std::size_t at = from; at < line.size(); ++at) {
        if (!may_start(line.substr(at))) {
            continue;
        }
        for (const std::size_t size : lengths_) {
            if (at + size > line.size()) {
                break;
            }
            const std::string_view name = line.substr(at, size);
            // A name that the caller's own line holds already counts it, wherever else it is.
            if (at + size > head && name != own && name != own_written && names_.contains(name) &&
                held.find(name) == std::string_view::npos) {
                return at;
            }
        }
    }
    return std::string_view::npos;
}

}  // namespace import
