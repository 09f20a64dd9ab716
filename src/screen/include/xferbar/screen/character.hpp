// The character a drawing function repeats, with the meaning its type gives it
// (<xferbar/platform/character_code.hpp>): a code page 437 byte given as a char ('\xC4')
// or as its code (0xC4) alike, so that neither form draws a narrowing or sign warning in
// the caller's code, or a Unicode character given as char32_t (U'\u2500'), char16_t or
// wchar_t.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <type_traits>

#include <xferbar/platform/character_code.hpp>

namespace xferbar::screen {

// A code page 437 byte.
class character {
  public:
    // char, signed char and unsigned char as they stand, other integer types by value: a
    // code that is no byte is the replacement character, never its low eight bits.
    template <typename Code, std::enable_if_t<xferbar::dos::detail::is_byte_code_v<Code>, int> = 0>
    constexpr character(Code code) noexcept : byte_(xferbar::dos::detail::cp437_byte(code)) {}

    constexpr char byte() const noexcept { return byte_; }

  private:
    char byte_;
};

// A Unicode character, drawn as its code page 437 byte or as UTF-8 by the output's
// encoding.
class unicode_character {
  public:
    template <typename Unit,
              std::enable_if_t<xferbar::dos::detail::is_unicode_unit_v<Unit>, int> = 0>
    constexpr unicode_character(Unit unit) noexcept
        : code_point_(xferbar::dos::detail::code_point(unit)) {}

    constexpr char32_t code_point() const noexcept { return code_point_; }

  private:
    char32_t code_point_;
};

}  // namespace xferbar::screen
