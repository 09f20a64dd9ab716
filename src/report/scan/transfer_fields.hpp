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

#include <cstring>
#include <string_view>

#include "log_format.hpp"

namespace report {

// Where the first slash lies in `text` from `from` on, or `end` when none does: the
// search for text that has no marks.
struct searched_slashes {
    const char* text;

    std::size_t next_slash(std::size_t from, std::size_t end) const {
        const void* found = std::memchr(text + from, '/', end - from);
        return found == nullptr ? end
                                : static_cast<std::size_t>(static_cast<const char*>(found) - text);
    }
};

// Whether the slash at `at` of the `size` characters of `text` is the middle of "U/L".
inline bool is_upload_slash(const char* text, std::size_t at, std::size_t size) {
    return at > 0 && at + 1 < size && text[at - 1] == 'U' && text[at + 1] == 'L';
}

// Whether `text` of `size` characters holds "U/L" around a slash from `from` on, its
// slashes found by `slashes.next_slash(from, end)`.
template <typename Slashes>
bool holds_upload_from(const char* text, std::size_t from, std::size_t size,
                       const Slashes& slashes) {
    for (std::size_t at = slashes.next_slash(from, size); at < size;
         at = slashes.next_slash(at + 1, size)) {
        if (is_upload_slash(text, at, size)) {
            return true;
        }
    }
    return false;
}

// A piece's caller and whether it is an upload, read in one pass over its slashes.
struct transfer_fields {
    std::string_view caller;  // empty when the piece names none
    bool upload = false;
};

namespace transfer_detail {

inline constexpr std::size_t date_end = date_places;

inline bool is_time_char(char ch) {
    return (ch >= '0' && ch <= '9') || ch == ':';
}

// Where the caller's name starts: after the date's space, and after a time when one comes.
inline std::size_t caller_start(const char* text, std::size_t size) {
    const std::size_t after_date = date_end + 1;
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

}  // namespace transfer_detail

// Reads the `size` characters of `text` that its searches see, its slashes found by
// `slashes`.
template <typename Slashes>
transfer_fields read_transfer(const char* text, std::size_t size, const Slashes& slashes) {
    using namespace transfer_detail;
    transfer_fields found;
    if (size <= date_end + 1 || text[date_end] != ' ') {
        found.upload = holds_upload_from(text, 0, size, slashes);
        return found;
    }
    const std::size_t start = caller_start(text, size);
    // A slash in the date or the time is no direction's.
    found.upload = holds_upload_from(text, 0, start, slashes);
    std::size_t at = slashes.next_slash(start, size);
    for (; at < size; at = slashes.next_slash(at + 1, size)) {
        found.upload = found.upload || is_upload_slash(text, at, size);
        if (is_direction_slash(text, at, size)) {
            break;
        }
    }
    if (at < size) {
        // The direction word may stand where the caller would start: then there is none.
        std::size_t end = at - 2;
        while (end > start && text[end - 1] == ' ') {
            --end;
        }
        if (end > start) {
            found.caller = std::string_view(text + start, end - start);
        }
        found.upload = found.upload || holds_upload_from(text, at + 1, size, slashes);
    }
    return found;
}

}  // namespace report
