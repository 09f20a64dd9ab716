#include "transfer_fields.hpp"

namespace report {
namespace {

constexpr std::size_t date_end = date_places;

bool is_time_char(char ch) {
    return (ch >= '0' && ch <= '9') || ch == ':';
}

// Where the caller's name starts: after the date's space, and after a time when one comes.
std::size_t caller_start(const char* text, std::size_t size) {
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
bool is_direction_slash(const char* text, std::size_t at, std::size_t size) {
    return at >= 2 && at + 1 < size && text[at - 2] == ' ' &&
           (text[at - 1] == 'U' || text[at - 1] == 'D') && text[at + 1] == 'L' &&
           (at + 2 == size || text[at + 2] == ' ');
}

}  // namespace

transfer_fields read_transfer(const char* text, std::size_t size) {
    transfer_fields found;
    if (size <= date_end + 1 || text[date_end] != ' ') {
        found.upload = holds_upload_from(text, 0, size);
        return found;
    }
    const std::size_t start = caller_start(text, size);
    // A slash in the date or the time is no direction's.
    found.upload = holds_upload_from(text, 0, start);
    std::size_t at = next_slash(text, start, size);
    for (; at < size; at = next_slash(text, at + 1, size)) {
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
        found.upload = found.upload || holds_upload_from(text, at + 1, size);
    }
    return found;
}

}  // namespace report
