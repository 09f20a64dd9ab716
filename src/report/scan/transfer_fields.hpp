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

// Where the first slash lies in `text` from `from` on, or `end` when none does.
inline std::size_t next_slash(const char* text, std::size_t from, std::size_t end) {
    const void* found = std::memchr(text + from, '/', end - from);
    return found == nullptr ? end
                            : static_cast<std::size_t>(static_cast<const char*>(found) - text);
}

// Whether the slash at `at` of the `size` characters of `text` is the middle of "U/L".
inline bool is_upload_slash(const char* text, std::size_t at, std::size_t size) {
    return at > 0 && at + 1 < size && text[at - 1] == 'U' && text[at + 1] == 'L';
}

// Whether `text` of `size` characters holds "U/L" at or after the slash at `from`.
inline bool holds_upload_from(const char* text, std::size_t from, std::size_t size) {
    for (std::size_t at = next_slash(text, from, size); at < size;
         at = next_slash(text, at + 1, size)) {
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

// Reads the `size` characters of `text` that its searches see.
transfer_fields read_transfer(const char* text, std::size_t size);

}  // namespace report
