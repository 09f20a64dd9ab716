// Each byte of code page 437 as the UTF-8 of the character the PC screen draws for it.
#pragma once

#include <array>
#include <cstdint>

namespace xferbar::dos {

// One character in UTF-8: every PC glyph lies in the Basic Multilingual Plane, so it takes
// at most three bytes.
struct utf8_glyph {
    std::array<char, 3> bytes;
    std::uint8_t size;
};

// Indexed by the byte. ESC, CR, LF, BEL, BS, TAB and NUL map to themselves, so that escape
// sequences and line ends keep their meaning; so do 0x20 to 0x7E. The other bytes below
// 0x20 and 0x7F give the PC's glyphs, 0x80 to 0xFF the characters of code page 437.
extern const std::array<utf8_glyph, 256> cp437_utf8;

}  // namespace xferbar::dos
