// Code page 437 turned into UTF-8, each byte as the character the PC screen draws for it,
// and Unicode characters back into code page 437.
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

// The code page 437 byte that shows `code_point`, or -1 when code page 437 has none. ASCII
// and its controls are their own bytes; every other character is the byte whose PC glyph
// it is (U+2588 the full block 0xDB, U+2191 the up arrow 0x18). The glyphs of the controls
// a terminal acts on (BEL, BS, TAB, LF, CR and ESC: U+2022, U+25D8, U+25CB, U+25D9, U+266A,
// U+2190) have none, since their byte would move the cursor or start a sequence.
int cp437_from_unicode(char32_t code_point);

}  // namespace xferbar::dos
