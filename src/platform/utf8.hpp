// UTF-8 read and written one character at a time, for the text path's Unicode output.
#pragma once

#include <cstddef>
#include <string_view>

namespace xferbar::dos {

// A character has at most four bytes of UTF-8.
inline constexpr std::size_t max_utf8_char_bytes = 4;

// The first character of some UTF-8: its code point and how many bytes it takes, or, for
// invalid UTF-8, valid false and the length of the piece that stands for one replacement
// (the longest start of a well-formed sequence, at least one byte).
struct utf8_char {
    char32_t code_point;
    std::size_t size;
    bool valid;
};

// The first character of `text`, which is not empty.
utf8_char first_utf8_char(std::string_view text);

// Writes the UTF-8 of `code_point` to `out`, which has room for max_utf8_char_bytes, and
// returns its size; 0, writing nothing, for a code that is no Unicode scalar value.
std::size_t encode_utf8(char32_t code_point, char* out);

}  // namespace xferbar::dos
