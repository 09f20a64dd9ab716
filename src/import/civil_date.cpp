/*
 * Turns the digits and month names of log text into checked civil_date values. The two six-digit
 * readers first require six digits, then cut out the pairs, widen the year with full_year and hand
 * the result to make_date, which alone decides whether such a day exists. A failure is passed back
 * as nullopt or -1, not thrown.
 */
#include "import/civil_date.hpp"

#include <array>

namespace import {
namespace {

constexpr int first_year = 1900;
constexpr int last_year = 2099;
constexpr int century_turn = 80;  // two-digit years from here on are 19xx

bool is_leap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, as it indexes the table; make_date tests it before it calls this.
// February 2000 gives 29, but February 1900 gives 28, being divisible by 100 and not by 400.
int days_in_month(int year, int month) {
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

}  // namespace

int full_year(int two_digits) {
    return two_digits >= century_turn ? 1900 + two_digits : 2000 + two_digits;
}

std::optional<civil_date> make_date(int year, int month, int day) {
    if (year < first_year || year > last_year || month < 1 || month > 12 || day < 1 ||
        day > days_in_month(year, month)) {
        return std::nullopt;
    }
    return civil_date{year, month, day};
}

int value_of_digits(std::string_view digits) {
    // Nine digits give at most 999999999, which fits a 32-bit int; ten could overflow.
    constexpr std::size_t max_digits = 9;
    if (digits.empty() || digits.size() > max_digits) {
        return -1;
    }
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

int month_of_name(std::string_view name) {
    constexpr std::array<std::string_view, 12> names{"jan", "feb", "mar", "apr", "may", "jun",
                                                     "jul", "aug", "sep", "oct", "nov", "dec"};
    if (name.size() != 3) {
        return -1;
    }
    // ASCII's case alone, as the C locale that the import runs in gives it.
    std::array<char, 3> lower{};
    for (std::size_t k = 0; k < lower.size(); ++k) {
        const char c = name[k];
        lower[k] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view wanted(lower.data(), lower.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == wanted) {
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

std::optional<civil_date> date_of_yymmdd(std::string_view text) {
    // Once all six are known to be digits, no pair below can be -1. Text after them is ignored:
    // "251201.log" gives 2025-12-01.
    if (text.size() < 6 || value_of_digits(text.substr(0, 6)) < 0) {
        return std::nullopt;
    }
    return make_date(full_year(value_of_digits(text.substr(0, 2))),
                     value_of_digits(text.substr(2, 2)), value_of_digits(text.substr(4, 2)));
}

std::optional<civil_date> date_of_mmddyy(std::string_view text) {
    if (text.size() < 6 || value_of_digits(text.substr(0, 6)) < 0) {
        return std::nullopt;
    }
    return make_date(full_year(value_of_digits(text.substr(4, 2))),
                     value_of_digits(text.substr(0, 2)), value_of_digits(text.substr(2, 2)));
}

}  // namespace import
