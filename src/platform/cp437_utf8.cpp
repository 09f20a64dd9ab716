#include "platform/cp437_utf8.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace xferbar::dos {
namespace {

struct utf8_glyph {
    std::array<char, max_utf8_bytes> bytes;
    std::uint8_t size;
};

// What the PC screen draws for 0x00 to 0x1F. The controls a terminal must still see
// (NUL, BEL, BS, TAB, LF, CR and ESC) stand for themselves.
constexpr auto control_glyphs = std::to_array<char16_t>({
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x0007,  // 0x00
    0x0008, 0x0009, 0x000A, 0x2642, 0x2640, 0x000D, 0x266B, 0x263C,  // 0x08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 0x10
    0x2191, 0x2193, 0x2192, 0x001B, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 0x18
});
static_assert(control_glyphs.size() == 0x20, "one glyph for each control byte");

// 0x7F, drawn as a house.
constexpr char16_t delete_glyph = 0x2302;

// Code page 437 from 0x80 to 0xFF: accented letters, line drawing, blocks, Greek and
// mathematical signs.
constexpr auto high_half = std::to_array<char16_t>({
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 0xE8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
});
static_assert(high_half.size() == 0x80, "one character for each byte from 0x80 to 0xFF");

constexpr char16_t glyph_of(std::size_t byte) {
    if (byte < control_glyphs.size()) {
        return control_glyphs[byte];
    }
    if (byte < 0x7F) {
        return static_cast<char16_t>(byte);
    }
    if (byte == 0x7F) {
        return delete_glyph;
    }
    return high_half[byte - 0x80];
}

constexpr char continuation(unsigned bits) {
    return static_cast<char>(0x80 | (bits & 0x3F));
}

constexpr utf8_glyph encode(char16_t glyph) {
    const unsigned code = glyph;
    if (code < 0x80) {
        return {{static_cast<char>(code), 0, 0}, 1};
    }
    if (code < 0x800) {
        return {{static_cast<char>(0xC0 | (code >> 6)), continuation(code), 0}, 2};
    }
    return {{static_cast<char>(0xE0 | (code >> 12)), continuation(code >> 6), continuation(code)},
            3};
}

constexpr std::array<utf8_glyph, 256> encode_all() {
    std::array<utf8_glyph, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        table[byte] = encode(glyph_of(byte));
    }
    return table;
}

// Worked out while compiling: the table is constant data, with no start-up cost.
constexpr std::array<utf8_glyph, 256> cp437_utf8 = encode_all();

// The other way: each PC glyph outside ASCII with its byte, ordered by the glyph for a
// binary search.
struct glyph_byte {
    char16_t glyph;
    unsigned char byte;
};

constexpr std::size_t count_non_ascii_glyphs() {
    std::size_t count = 0;
    for (std::size_t byte = 0; byte < 256; ++byte) {
        count += glyph_of(byte) >= 0x80 ? 1 : 0;
    }
    return count;
}

constexpr auto glyph_bytes() {
    std::array<glyph_byte, count_non_ascii_glyphs()> table{};
    std::size_t next = 0;
    for (std::size_t byte = 0; byte < 256; ++byte) {
        if (glyph_of(byte) >= 0x80) {
            table[next++] = {glyph_of(byte), static_cast<unsigned char>(byte)};
        }
    }
    std::sort(table.begin(), table.end(),
              [](const glyph_byte& a, const glyph_byte& b) { return a.glyph < b.glyph; });
    return table;
}

constexpr auto cp437_of_glyph = glyph_bytes();

constexpr bool each_glyph_once() {
    for (std::size_t i = 1; i < cp437_of_glyph.size(); ++i) {
        if (cp437_of_glyph[i - 1].glyph == cp437_of_glyph[i].glyph) {
            return false;
        }
    }
    return true;
}
static_assert(each_glyph_once(), "no two bytes draw the same glyph");

}  // namespace

int cp437_from_unicode(char32_t code_point) {
    if (code_point < 0x80) {
        return static_cast<int>(code_point);
    }
    const auto found = std::lower_bound(
        cp437_of_glyph.begin(), cp437_of_glyph.end(), code_point,
        [](const glyph_byte& entry, char32_t wanted) { return entry.glyph < wanted; });
    if (found == cp437_of_glyph.end() || found->glyph != code_point) {
        return -1;
    }
    return found->byte;
}

std::size_t cp437_to_utf8(const char* data, std::size_t size, char* out) {
    char* const start = out;
    for (std::size_t i = 0; i < size; ++i) {
        const utf8_glyph& glyph = cp437_utf8[static_cast<unsigned char>(data[i])];
        std::memcpy(out, glyph.bytes.data(), glyph.bytes.size());
        out += glyph.size;
    }
    return static_cast<std::size_t>(out - start);
}

}  // namespace xferbar::dos
