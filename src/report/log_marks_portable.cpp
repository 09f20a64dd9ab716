// The marks in plain code, for any processor; the vector kernels must agree with it.
#include <cstring>

#include "report/log_marks_kernels.hpp"
#include "report/user_starts.hpp"

namespace report {
namespace {

// Bit b stands for bytes[b]. Each comparison is widened to bit_word before the shift, since a bool
// would be promoted to int, too narrow for shifts up to 63.
bit_word equal_bits(const unsigned char* bytes, char wanted) {
    // Where char is signed, byte 0xE9 would be -23 on one side and 233 on the other, and never
    // match.
    const auto ch = static_cast<unsigned char>(wanted);
    bit_word bits = 0;
    for (std::size_t b = 0; b < word_bits; ++b) {
        bits |= bit_word{bytes[b] == ch} << b;
    }
    return bits;
}

}  // namespace

void mark_portable(const char* data, std::size_t length, std::string_view user, mark_rows& rows) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const std::size_t last = user.empty() ? 0 : user.size() - 1;
    for (std::size_t w = 0; w * word_bits < length; ++w) {
        const unsigned char* at = bytes + w * word_bits;
        word_marks m;
        for (std::size_t b = 0; b < word_bits; ++b) {
            const unsigned char ch = at[b];
            m.line_end |= bit_word{ch == '\n'} << b;
            m.cr |= bit_word{ch == '\r'} << b;
            m.nul |= bit_word{ch == '\0'} << b;
            // For b = 63 this reads the first two bytes of the next word, so a marker across the
            // boundary is still found, at its "U".
            m.upload |= bit_word{ch == 'U' && at[b + 1] == '/' && at[b + 2] == 'L'} << b;
            if (!user.empty()) {
                // Only the name's two end characters are tested here, so "ABBA" also passes for
                // "ANNA" until the step below.
                m.user |= bit_word{ch == static_cast<unsigned char>(user.front()) &&
                                   at[b + last] == static_cast<unsigned char>(user.back())}
                          << b;
            }
        }
        if (m.user != 0) {
            m.user = exact_starts(
                m.user, data + w * word_bits, data + length, user,
                [at](std::size_t k, char ch) { return equal_bits(at + k, ch); },
                [user](const char* p) { return std::memcmp(p, user.data(), user.size()) == 0; });
        }
        store(rows, w, m);
    }
}

}  // namespace report
