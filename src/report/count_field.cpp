#include "report/count_field.hpp"

#include <charconv>

namespace report {
namespace {

struct unit {
    std::int64_t size;
    char suffix;
};

constexpr std::array<unit, 6> units{{
    {1'000, 'k'},
    {1'000'000, 'M'},
    {1'000'000'000, 'G'},
    {1'000'000'000'000, 'T'},
    {1'000'000'000'000'000, 'P'},
    {1'000'000'000'000'000'000, 'E'},
}};

}  // namespace

count_field::count_field(std::int64_t count, std::size_t width) {
    const auto digits = [this](std::int64_t value) {
        const auto result = std::to_chars(chars_.data(), chars_.data() + chars_.size(), value);
        size_ = static_cast<std::size_t>(result.ptr - chars_.data());
    };
    digits(count);
    // Even the largest count fits in its exa form, so the loop always ends with a text.
    for (auto u = units.begin(); size_ > width && u != units.end(); ++u) {
        digits(count / u->size);
        chars_[size_++] = u->suffix;
    }
}

}  // namespace report
