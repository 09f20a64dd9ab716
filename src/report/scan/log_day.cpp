/*
 * Turns the six digits that open a log piece into a day number, and converts between day numbers
 * and calendar dates. piece_day checks the length, reads three digit pairs, widens the year and
 * rejects impossible dates before calling day_of, which checks nothing itself. civil_of undoes
 * day_of; both shift by 719468 so that 1970-01-01 is day 0.
 */
#include "log_day.hpp"

namespace report {
namespace {

constexpr int two_digit_window_start = 69;

bool is_leap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

// Two decimal digits at `text`, or -1.
int two_digits(const char* text) {
    const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
    if (!digit(text[0]) || !digit(text[1])) {
        return -1;
    }
    return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

// The civil-from-days arithmetic counts in eras of 400 years (146097 days), from March,
// so that the leap day falls at the end of a year.
day_number day_of(const civil_day& date) {
    const int year = date.month <= 2 ? date.year - 1 : date.year;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int year_of_era = year - era * 400;
    const int month_from_march = date.month > 2 ? date.month - 3 : date.month + 9;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31
    // for April, 61 for May.
    const int day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
    const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

civil_day civil_of(day_number day) {
    const int shifted = day + 719468;
    const int era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const int day_of_era = shifted - era * 146097;
    // The corrections take out the leap days: the era's last day, 146096, gives (146096 - 100 + 4
    // - 1) / 365 = 399, not 400.
    const int year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const int day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const int month_from_march = (5 * day_of_year + 2) / 153;
    const int month = month_from_march < 10 ? month_from_march + 3 : month_from_march - 9;
    const int year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day_of_year - (153 * month_from_march + 2) / 5 + 1};
}

bool is_calendar_date(int year, int month, int day) {
    // The month is checked first because days_in_month indexes its table with month - 1.
    return month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(year, month);
}

int year_of_two_digits(int yy) {
    return yy >= two_digit_window_start ? 1900 + yy : 2000 + yy;
}

std::optional<day_number> piece_day(const char* text, std::size_t chars) {
    if (chars < 6) {
        return std::nullopt;
    }
    const int yy = two_digits(text);
    const int month = two_digits(text + 2);
    const int day = two_digits(text + 4);
    if (yy < 0 || month < 0 || day < 0) {
        return std::nullopt;
    }
    const int year = year_of_two_digits(yy);
    // 000230 stops here: February 2000 has 29 days.
    if (!is_calendar_date(year, month, day)) {
        return std::nullopt;
    }
    return day_of({year, month, day});
}

}  // namespace report
