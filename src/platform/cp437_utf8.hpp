// Code page 437 turned into UTF-8: each byte as the character the PC screen draws for it.
#pragma once

#include <cstddef>

namespace xferbar::dos {

// Every PC glyph lies in the Basic Multilingual Plane, so a byte takes at most three.
inline constexpr std::size_t max_utf8_bytes = 3;

// Writes the UTF-8 of the `size` bytes at `data` to `out`, which has room for
// max_utf8_bytes * size bytes, and returns how many it wrote. ESC, CR, LF, BEL, BS, TAB,
// NUL and 0x20 to 0x7E stay as they are, so escape sequences and line ends keep their
// meaning; the other bytes below 0x20 and 0x7F give the PC's glyphs, 0x80 to 0xFF the
// characters of code page 437.
std::size_t cp437_to_utf8(const char* data, std::size_t size, char* out);

}  // namespace xferbar::dos
