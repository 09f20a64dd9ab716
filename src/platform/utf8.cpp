/*
 * Reads and writes single UTF-8 characters, keeping no state between calls. Decoding classifies
 * the first byte, which fixes the length, the range of the second byte and the leading bits, then
 * takes six more bits from each following byte. Encoding picks the shortest form by the size of
 * the code. Bad input shows as a cleared flag when reading and as size 0 when writing.
 */
#include "platform/utf8.hpp"

namespace xferbar::dos {
namespace {

constexpr char32_t last_code_point = 0x10FFFF;
constexpr char32_t first_surrogate = 0xD800;
constexpr char32_t last_surrogate = 0xDFFF;

// The bytes that may follow a lead byte as the second of its sequence: the narrower ranges
// after E0, ED, F0 and F4 keep out overlong forms, surrogates and codes above U+10FFFF.
struct lead_byte {
    std::size_t size;  // 0 for a byte that starts no sequence
    unsigned char second_low;
    unsigned char second_high;
    char32_t bits;
};

constexpr lead_byte lead_of(unsigned char byte) {
    if (byte < 0x80) {
        return {1, 0, 0, byte};
    }
    // 80 to BF can only continue a sequence, and C0 and C1 would start overlong forms of codes
    // below 80.
    if (byte < 0xC2) {
        return {0, 0, 0, 0};
    }
    if (byte < 0xE0) {
        return {2, 0x80, 0xBF, byte & 0x1Fu};
    }
    if (byte < 0xF0) {
        const unsigned char low = byte == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = byte == 0xED ? 0x9F : 0xBF;
        return {3, low, high, byte & 0x0Fu};
    }
    if (byte < 0xF5) {
        const unsigned char low = byte == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = byte == 0xF4 ? 0x8F : 0xBF;
        return {4, low, high, byte & 0x07u};
    }
    return {0, 0, 0, 0};
}

constexpr bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

constexpr char continuation(char32_t bits) {
    return static_cast<char>(0x80 | (bits & 0x3F));
}

}  // namespace

utf8_char first_utf8_char(std::string_view text) {
    const lead_byte lead = lead_of(static_cast<unsigned char>(text[0]));
    if (lead.size == 0) {
        return {0, 1, false};
    }
    char32_t code_point = lead.bits;
    for (std::size_t i = 1; i < lead.size; ++i) {
        // Past the end the byte counts as 0, which fits no range, so a cut-off E2 82 comes back
        // invalid with size 2.
        const unsigned char byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        const bool fits =
            i == 1 ? byte >= lead.second_low && byte <= lead.second_high : is_continuation(byte);
        if (!fits) {
            // The byte that did not fit stays outside the size: E2 41 gives size 1, leaving 41 to
            // be read as the next character.
            return {0, i, false};
        }
        code_point = (code_point << 6) | (byte & 0x3Fu);
    }
    return {code_point, lead.size, true};
}

std::size_t encode_utf8(char32_t code_point, char* out) {
    if (code_point > last_code_point ||
        (code_point >= first_surrogate && code_point <= last_surrogate)) {
        return 0;
    }
    if (code_point < 0x80) {
        out[0] = static_cast<char>(code_point);
        return 1;
    }
    if (code_point < 0x800) {
        // The range check above bounds the lead bits, so they need no mask: E9 becomes C3 A9.
        out[0] = static_cast<char>(0xC0 | (code_point >> 6));
        out[1] = continuation(code_point);
        return 2;
    }
    if (code_point < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code_point >> 12));
        out[1] = continuation(code_point >> 6);
        out[2] = continuation(code_point);
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code_point >> 18));
    out[1] = continuation(code_point >> 12);
    out[2] = continuation(code_point >> 6);
    out[3] = continuation(code_point);
    return 4;
}

}  // namespace xferbar::dos
