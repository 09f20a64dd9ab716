// A count written into a field of the chart page that holds only so many characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace report {

class count_field {
  public:
    // `count` (0 or more) as its decimal digits when they fit in `width` characters;
    // otherwise as its whole thousands, millions and so on, rounded down, with the suffix
    // k, M, G, T, P or E of the smallest unit that fits.
    count_field(std::int64_t count, std::size_t width);

    std::string_view text() const { return {chars_.data(), size_}; }

  private:
    std::array<char, 24> chars_{};
    std::size_t size_ = 0;
};

}  // namespace report
