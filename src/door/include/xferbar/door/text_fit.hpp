// Text fitted to a width on the caller's screen, counted in characters rather than bytes:
// in code page 437 a character is one byte, in UTF-8 one to four (a piece of invalid UTF-8
// counts as the one replacement character the output path shows for it). Every character
// is taken to fill one column, as on a BBS terminal.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <xferbar/platform/encoding.hpp>

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::door {

// How many characters `text` holds, in the encoding `text_is`.
std::size_t character_count(std::string_view text, dos::encoding text_is);

// The first `width` characters of `text`, never a piece of one.
std::string cut_text(std::string_view text, std::size_t width, dos::encoding text_is);

// `text` cut to `width` characters, with spaces after it up to that width.
std::string pad_text(std::string_view text, std::size_t width, dos::encoding text_is);

// `text` in lines of at most `width` characters, broken at spaces (which a break takes),
// a word longer than a line broken where the line ends. A '\n' ends a line too. Empty text
// is no line; a width of 0 gives one character to a line.
std::vector<std::string> wrap_text(std::string_view text, std::size_t width, dos::encoding text_is);

// `text`, in the encoding `text_is`, as UTF-8: each code page 437 byte as the character the
// PC screen draws for it (controls that a terminal acts on stay themselves); UTF-8 as it
// stands.
std::string to_utf8(std::string_view text, dos::encoding text_is);

}  // namespace xferbar::door

#pragma GCC visibility pop
