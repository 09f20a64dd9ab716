// What a character given by its code means, by the code's type:
//
// - char, signed char and unsigned char (std::uint8_t, std::int8_t) hold a code page 437
//   byte, which leaves as it stands ('\xDB', the full block);
// - char32_t, char16_t and wchar_t hold a Unicode character (U'\u2588', the full block
//   too), and char8_t (C++20) a UTF-8 unit, a character only below 0x80;
// - any other integer type holds a code page 437 byte by its value: 0 to 255 (0xC4), and
//   -128 to -1 as a signed char holds the byte (a char widened to int). Other values are
//   no byte at all and become the replacement character rather than their low eight bits.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <type_traits>

namespace xferbar::dos {

// Written for what cannot be shown: a character code page 437 lacks (on a code page 437
// terminal), invalid UTF-8, and an integer code that is no character.
inline constexpr char replacement_character = '?';

namespace detail {

// A code that is no Unicode character: it is written as the replacement.
inline constexpr char32_t no_code_point = 0x110000;

template <typename Code>
inline constexpr bool is_unicode_unit_v =
    std::is_same_v<Code, char32_t> || std::is_same_v<Code, char16_t> ||
#if defined(__cpp_char8_t)
    std::is_same_v<Code, char8_t> ||
#endif
    std::is_same_v<Code, wchar_t>;

template <typename Code>
inline constexpr bool is_byte_code_v =
    std::is_integral_v<Code> && !std::is_same_v<Code, bool> && !is_unicode_unit_v<Code>;

// The code page 437 byte an integer code stands for, or the replacement.
template <typename Code>
constexpr char cp437_byte(Code code) noexcept {
    static_assert(is_byte_code_v<Code>, "a code page 437 byte is given by an integer code");
    if constexpr (sizeof(Code) == 1) {
        return static_cast<char>(static_cast<unsigned char>(code));
    } else if constexpr (std::is_signed_v<Code>) {
        const bool is_byte = code >= Code{-128} && code <= Code{255};
        return is_byte ? static_cast<char>(static_cast<unsigned char>(code))
                       : replacement_character;
    } else {
        return code <= Code{255} ? static_cast<char>(static_cast<unsigned char>(code))
                                 : replacement_character;
    }
}

// The Unicode character a character unit stands for, or no_code_point.
template <typename Unit>
constexpr char32_t code_point(Unit unit) noexcept {
    static_assert(is_unicode_unit_v<Unit>, "a Unicode character is given by a character unit");
#if defined(__cpp_char8_t)
    if constexpr (std::is_same_v<Unit, char8_t>) {
        // Above 0x7F a UTF-8 unit is one piece of a longer character.
        return unit < 0x80 ? char32_t{unit} : no_code_point;
    }
#endif
    if constexpr (std::is_signed_v<Unit>) {
        if (unit < 0) {
            return no_code_point;
        }
    }
    return static_cast<char32_t>(unit);
}

}  // namespace detail
}  // namespace xferbar::dos
