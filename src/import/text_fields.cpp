#include "import/text_fields.hpp"

#include <algorithm>

#include "import/civil_date.hpp"

namespace import {

std::string_view trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Plain loops: a word of a log line is a few bytes, too few for a library search to pay.
std::string_view next_word(std::string_view& text) {
    // With no word left, both the result and `text` end up empty, so a caller may keep asking for
    // further fields without checking first.
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') {
        ++start;
    }
    std::size_t end = start;
    while (end < text.size() && text[end] != ' ') {
        ++end;
    }
    std::size_t next = end;
    while (next < text.size() && text[next] == ' ') {
        ++next;
    }
    const std::string_view word = text.substr(start, end - start);
    text.remove_prefix(next);
    return word;
}

std::size_t find_word(std::string_view text, std::string_view word) {
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1)) {
        const bool starts = at == 0 || text[at - 1] == ' ';
        const std::size_t end = at + word.size();
        const bool ends = end == text.size() || text[end] == ' ';
        if (starts && ends) {
            return at;
        }
    }
    return std::string_view::npos;
}

std::size_t find_last(std::string_view text, std::string_view what, std::size_t up_to) {
    if (what.size() > text.size()) {
        return std::string_view::npos;
    }
    if (what.empty()) {
        return std::min(up_to, text.size());
    }
    // Tested by the last byte first: what the readers look for back from a line's end
    // (" (", " Logon") ends in a byte their lines seldom hold, and starts with a space,
    // which they hold between every two words. The rest is compared byte by byte, too few
    // bytes for a call of memcmp to pay.
    const std::size_t last = what.size() - 1;
    for (std::size_t at = std::min(up_to, text.size() - what.size()) + 1; at-- > 0;) {
        if (text[at + last] != what[last]) {
            continue;
        }
        std::size_t same = 0;
        while (same < last && text[at + same] == what[same]) {
            ++same;
        }
        if (same == last) {
            return at;
        }
    }
    return std::string_view::npos;
}

void assign_unpadded(std::string& name, std::string_view file) {
    constexpr std::string_view padded_form = "NNNNNNNN.EEE";
    constexpr std::size_t dot_at = padded_form.find('.');
    const std::string_view trimmed = trim(file);
    // A name of eight characters before its dot has no padding to take off; one with no
    // extension loses only its trailing spaces.
    // Names of the 8.3 form hold no spaces of their own ("My File .txt" is a long name).
    const bool padded = trimmed.size() > dot_at && trimmed.size() <= padded_form.size() &&
                        trimmed[dot_at] == '.' && trimmed[dot_at - 1] == ' ' &&
                        trim(trimmed.substr(0, dot_at)).find(' ') == std::string_view::npos &&
                        trimmed.substr(dot_at).find(' ') == std::string_view::npos;
    if (!padded) {
        name = trimmed;
        return;
    }
    name = trim(trimmed.substr(0, dot_at));
    name += '.';
    name += trim(trimmed.substr(dot_at + 1));
}

int minutes_of_clock(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3) {
        return -1;
    }
    const int hours = value_of_digits(text.substr(0, colon));
    const int minutes = value_of_digits(text.substr(colon + 1));
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
        return -1;
    }
    return hours * 60 + minutes;
}

int seconds_of_clock(std::string_view text) {
    if (text.size() < 4 || text[text.size() - 3] != ':') {
        return -1;
    }
    // "01:04:52" leaves "01:04", 64 minutes, giving 64 * 60 + 52 = 3892; "01:04" leaves "01",
    // which has no colon and fails.
    const int minutes = minutes_of_clock(text.substr(0, text.size() - 3));
    const int seconds = value_of_digits(text.substr(text.size() - 2));
    if (minutes < 0 || seconds < 0 || seconds > 59) {
        return -1;
    }
    return minutes * 60 + seconds;
}

}  // namespace import
