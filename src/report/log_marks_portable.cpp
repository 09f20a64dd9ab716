// The marks in plain code, for any processor; the vector kernels must agree with it.
#include <cstring>

#include "report/log_marks_kernels.hpp"
#include "report/user_starts.hpp"

namespace report {
namespace {

bit_word equal_bits(const unsigned char* bytes, char wanted) {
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
        bit_word line_end = 0, nul = 0, upload = 0, starts = 0, cr = 0;
        for (std::size_t b = 0; b < word_bits; ++b) {
            const unsigned char ch = at[b];
            line_end |= bit_word{ch == '\n'} << b;
            cr |= bit_word{ch == '\r'} << b;
            nul |= bit_word{ch == '\0'} << b;
            upload |= bit_word{ch == 'U' && at[b + 1] == '/' && at[b + 2] == 'L'} << b;
            if (!user.empty()) {
                starts |= bit_word{ch == static_cast<unsigned char>(user.front()) &&
                                   at[b + last] == static_cast<unsigned char>(user.back())}
                          << b;
            }
        }
        if (starts != 0) {
            starts = exact_starts(
                starts, data + w * word_bits, user,
                [at](std::size_t k, char ch) { return equal_bits(at + k, ch); },
                [user](const char* p) { return std::memcmp(p, user.data(), user.size()) == 0; });
        }
        rows.line_end[w] = line_end;
        rows.nul[w] = nul;
        rows.upload[w] = upload;
        rows.user[w] = starts;
        rows.cr[w] = cr;
        rows.any[w] = nul | upload | starts;
    }
}

}  // namespace report
