// The character a drawing function repeats: a code page 437 byte, given as a char
// ('\xC4') or as its code (0xC4) alike, so that neither form draws a narrowing or sign
// warning in the caller's code.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <type_traits>

namespace xferbar::screen {

class character {
  public:
    // Any integer type; only the low eight bits count, so 0xC4 and '\xC4' are one byte.
    template <typename Code,
              std::enable_if_t<std::is_integral_v<Code> && !std::is_same_v<Code, bool>, int> = 0>
    constexpr character(Code code) noexcept
        : byte_(static_cast<char>(static_cast<unsigned char>(code))) {}

    constexpr char byte() const noexcept { return byte_; }

  private:
    char byte_;
};

}  // namespace xferbar::screen
