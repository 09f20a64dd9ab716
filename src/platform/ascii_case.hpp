// Comparing ASCII words without regard to case, as drop-file names and values and option
// values are compared: for the door, its kit and the check alike.
#pragma once

#include <cstddef>
#include <string_view>

namespace xferbar::dos {

constexpr char ascii_lower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

constexpr bool is_ascii_letter(char ch) {
    const char lower = ascii_lower(ch);
    return lower >= 'a' && lower <= 'z';
}

constexpr bool is_letter_or_digit(char ch) {
    return is_ascii_letter(ch) || (ch >= '0' && ch <= '9');
}

constexpr bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace xferbar::dos
