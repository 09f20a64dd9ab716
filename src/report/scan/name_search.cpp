#include "name_search.hpp"

#include <limits>

namespace report {
namespace {

static_assert(longest_name <= std::numeric_limits<std::uint8_t>::max(),
              "a name's positions fit in a byte");

// The smallest p with text[i] == text[i + p] wherever both exist: its length less its
// longest border, a prefix that is also a suffix.
std::size_t shortest_repeat(std::string_view text) {
    std::array<std::size_t, longest_name> border{};
    std::size_t matched = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        while (matched > 0 && text[i] != text[matched]) {
            matched = border[matched - 1];
        }
        if (text[i] == text[matched]) {
            ++matched;
        }
        border[i] = matched;
    }
    return text.size() - border[text.size() - 1];
}

// Where the stretch with the longest repeat starts. Two occurrences of a stretch closer
// than its repeat would give it a shorter one, so they lie at least that far apart. A
// name whose stretches all had repeats of less than half a stretch would have such a
// repeat itself, so a name with a longer one has a stretch with at least that.
std::size_t sparsest_stretch(std::string_view name) {
    std::size_t best = 0;
    std::size_t best_repeat = 0;
    for (std::size_t at = 0; at + name_search::stretch <= name.size(); ++at) {
        const std::size_t repeat = shortest_repeat(name.substr(at, name_search::stretch));
        if (repeat > best_repeat) {
            best = at;
            best_repeat = repeat;
        }
    }
    return best;
}

}  // namespace

name_search::name_search(std::string_view name) : name_(name) {
    if (name.size() <= 2) {
        return;
    }
    const std::size_t last = name.size() - 1;
    const std::size_t repeat = shortest_repeat(name);
    if (repeat <= longest_repeat && 2 * repeat <= name.size()) {
        for (std::size_t position = repeat - 1; position > 0; --position) {
            check(position);
        }
        then_ = finish::repeats;
        repeat_ = repeat;
        return;
    }
    if (name.size() <= stretch) {
        // From the end backwards: a name that nearly matches most often differs near its end.
        for (std::size_t position = last - 1; position > 0; --position) {
            check(position);
        }
        return;
    }
    const std::size_t start = sparsest_stretch(name);
    for (std::size_t position = start + stretch; position-- > start;) {
        if (position != 0 && position != last) {
            check(position);
        }
    }
    then_ = finish::compare;
}

void name_search::check(std::size_t position) {
    narrowing_[narrowing_count_++] = static_cast<std::uint8_t>(position);
}

}  // namespace report
