// What the top lists and the JSON counts read from a piece beyond the door's marks: whether
// it is an upload, found with the slashes it holds, and the caller it names.
//
// The import writes a transfer as
//   YYMMDD HH:MM CALLER U/L FILE      (D/L for a download; no HH:MM or FILE when unknown)
// and older logs, written by hand or by BBS software, as "YYMMDD HH:MM:SS CALLER   D/L ...".
// The caller is what follows the date and its space, after a time (digits and colons,
// with at least one colon, then a space) when one comes first, up to the first " U/L" or
// " D/L" that ends there or is followed by a space, without the spaces before it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "kernels/portable/word_vector.hpp"
#include "log_format.hpp"

namespace report {

// The slashes of a piece, one bit per character from its start: a piece has at most 79,
// so two words hold them all. Bits past the piece's searched characters are clear.
struct slash_bits {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    // The bits of the characters from `from` on.
    slash_bits from(std::size_t at) const {
        if (at >= 64) {
            return {0, at >= 128 ? 0 : high & (~std::uint64_t{0} << (at - 64))};
        }
        return {low & (~std::uint64_t{0} << at), high};
    }
    bool empty() const { return (low | high) == 0; }
    // The first slash; not empty.
    std::size_t first() const {
        return low != 0 ? static_cast<std::size_t>(std::countr_zero(low))
                        : 64 + static_cast<std::size_t>(std::countr_zero(high));
    }

    // The slashes of the `size` characters of `text`, found one by one: for text that has
    // no marks.
    static slash_bits of(const char* text, std::size_t size) {
        slash_bits bits;
        for (std::size_t i = 0; i < size && i < 128; ++i) {
            if (text[i] == '/') {
                (i < 64 ? bits.low : bits.high) |= std::uint64_t{1} << (i % 64);
            }
        }
        return bits;
    }
};

// A piece's caller and whether it is an upload, read in one pass over its slashes.
struct transfer_fields {
    // The caller's field: the name with the spaces that pad it, empty when the piece has
    // no direction word. Logs pad their names alike, so the caller table knows a field it
    // has seen without taking the spaces off (trimmed_caller does).
    std::string_view caller_field;
    bool upload = false;
};

namespace transfer_detail {

inline constexpr std::size_t date_end = date_places;

// Whether the slash at `at` of the `size` characters of `text` is the middle of "U/L".
inline bool is_upload_slash(const char* text, std::size_t at, std::size_t size) {
    return at > 0 && at + 1 < size && text[at - 1] == 'U' && text[at + 1] == 'L';
}

// Whether one of `slashes` is the middle of "U/L".
inline bool holds_upload(const char* text, std::size_t size, slash_bits slashes) {
    for (; !slashes.empty(); slashes = slashes.from(slashes.first() + 1)) {
        if (is_upload_slash(text, slashes.first(), size)) {
            return true;
        }
    }
    return false;
}

inline bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

inline bool is_time_char(char ch) {
    return is_digit(ch) || ch == ':';
}

// The eight bytes at `at` in one word, the first lowest, whatever the byte order.
inline std::uint64_t eight_bytes(const char* at) {
    return word_vector::load(at);
}

// Whether the bytes of `word` that `digits` selects (0xFF each) are all decimal digits:
// their high halves are 3, and adding 6 leaves them so. Only bytes from 0x30 to 0x3F pass
// the first test, and adding 6 to those carries into no other byte.
constexpr bool digits_in(std::uint64_t word, std::uint64_t digits) {
    constexpr std::uint64_t ones = word_vector::ones;
    const std::uint64_t selected = word & digits;
    const std::uint64_t high = ones * 0xF0 & digits;
    const std::uint64_t three = ones * 0x30 & digits;
    return (selected & high) == three && ((selected + (ones * 0x06 & digits)) & high) == three;
}

// Byte `index` of a word as word_vector loads it.
constexpr std::uint64_t byte_at(std::size_t index, unsigned char value) {
    return std::uint64_t{value} << (8 * index);
}

// The time forms, eight bytes from the date's space on: " HH:MM:S" before "S " and
// " HH:MM " (the space before it the date's): which bytes are digits, and the others'
// values.
inline constexpr std::uint64_t seconds_digits =
    byte_at(1, 0xFF) | byte_at(2, 0xFF) | byte_at(4, 0xFF) | byte_at(5, 0xFF) | byte_at(7, 0xFF);
inline constexpr std::uint64_t seconds_marks = byte_at(0, ' ') | byte_at(3, ':') | byte_at(6, ':');
inline constexpr std::uint64_t minutes_digits =
    byte_at(1, 0xFF) | byte_at(2, 0xFF) | byte_at(4, 0xFF) | byte_at(5, 0xFF);
inline constexpr std::uint64_t minutes_marks = byte_at(0, ' ') | byte_at(3, ':') | byte_at(6, ' ');
// The bytes of each form that are neither digits nor past its end.
inline constexpr std::uint64_t seconds_mark_bytes =
    byte_at(0, 0xFF) | byte_at(3, 0xFF) | byte_at(6, 0xFF);
inline constexpr std::uint64_t minutes_mark_bytes =
    byte_at(0, 0xFF) | byte_at(3, 0xFF) | byte_at(6, 0xFF);

// Where the caller's name starts: after the date's space, and after a time when one comes.
// The import's HH:MM and the older HH:MM:SS are told a word at a time.
inline std::size_t caller_start(const char* text, std::size_t size) {
    constexpr std::size_t after_date = date_end + 1;
    constexpr std::size_t minutes_end = after_date + 5;
    constexpr std::size_t seconds_end = after_date + 8;
    if (size > seconds_end) {
        const std::uint64_t word = eight_bytes(text + date_end);
        if ((word & seconds_mark_bytes) == seconds_marks && digits_in(word, seconds_digits) &&
            text[seconds_end - 1] >= '0' && text[seconds_end - 1] <= '9' &&
            text[seconds_end] == ' ') {
            return seconds_end + 1;
        }
        if ((word & minutes_mark_bytes) == minutes_marks && digits_in(word, minutes_digits)) {
            return minutes_end + 1;
        }
    }
    std::size_t at = after_date;
    bool colon = false;
    while (at < size && is_time_char(text[at])) {
        colon = colon || text[at] == ':';
        ++at;
    }
    if (colon && at < size && text[at] == ' ') {
        return at + 1;
    }
    return after_date;
}

// Whether the slash at `at` is that of a direction word: " U/L" or " D/L", at the end or
// before a space.
inline bool is_direction_slash(const char* text, std::size_t at, std::size_t size) {
    return at >= 2 && at + 1 < size && text[at - 2] == ' ' &&
           (text[at - 1] == 'U' || text[at - 1] == 'D') && text[at + 1] == 'L' &&
           (at + 2 == size || text[at + 2] == ' ');
}

// Where the name that ends at `end` ends without its trailing spaces, not before `start`.
inline std::size_t trimmed_end(const char* text, std::size_t start, std::size_t end) {
    while (end > start && text[end - 1] == ' ') {
        --end;
    }
    return end;
}

}  // namespace transfer_detail

// Reads the `size` characters of `text` that its searches see, with their slashes.
inline transfer_fields read_transfer(const char* text, std::size_t size, slash_bits slashes) {
    using namespace transfer_detail;
    transfer_fields found;
    if (size <= date_end + 1 || text[date_end] != ' ') {
        found.upload = holds_upload(text, size, slashes);
        return found;
    }
    const std::size_t start = caller_start(text, size);
    // Slashes before the caller, in the date or the time, are no direction's.
    slash_bits after = slashes.from(start);
    found.upload = !(after.low == slashes.low && after.high == slashes.high) &&
                   holds_upload(text, start, slashes);
    // The letters around each slash are compared without a branch between them: whether a
    // line is an upload follows no order a branch could foresee. A slash from `start` on
    // has the date's six characters and a space before it.
    for (; !after.empty(); after = after.from(after.first() + 1)) {
        const std::size_t at = after.first();
        if (at + 1 >= size) {
            break;
        }
        const char letter = text[at - 1];
        const bool l_after = text[at + 1] == 'L';
        const bool up = letter == 'U';
        found.upload |= up & l_after;
        const bool word = (text[at - 2] == ' ') & (up | (letter == 'D')) & l_after;
        if (word && (at + 2 == size || text[at + 2] == ' ')) {
            // The direction word may stand where the caller would start: then there is none.
            if (at - 2 > start) {
                found.caller_field = std::string_view(text + start, at - 2 - start);
            }
            found.upload |= holds_upload(text, size, after.from(at + 1));
            break;
        }
    }
    return found;
}

// A caller's field without the spaces that pad it: the caller's name, or empty for none.
inline std::string_view trimmed_caller(std::string_view field) {
    return field.substr(0, transfer_detail::trimmed_end(field.data(), 0, field.size()));
}

// Whether the `size` characters of `text`, with their slashes, hold "U/L".
inline bool holds_upload(const char* text, std::size_t size, slash_bits slashes) {
    return transfer_detail::holds_upload(text, size, slashes);
}

}  // namespace report
