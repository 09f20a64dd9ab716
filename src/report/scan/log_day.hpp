// The day a line of the log is dated, as a number that orders and subtracts: days since
// 1970-01-01 in the proleptic Gregorian calendar.
//
// A line starts with its date as YYMMDD. Its two-digit year is read in the window that
// POSIX gives strptime's %y: 69 to 99 are 1969 to 1999, 00 to 68 are 2000 to 2068, so that
// a board's log that began in the 1990s keeps its years.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace report {

using day_number = std::int32_t;

struct civil_day {
    int year;
    int month;  // 1 to 12
    int day;    // 1 to 31
};

// The day of a valid calendar date.
day_number day_of(const civil_day& date);

// The calendar date of a day.
civil_day civil_of(day_number day);

// Whether `year`, `month` and `day` name a day of the calendar.
bool is_calendar_date(int year, int month, int day);

// The year a two-digit year of the log stands for.
int year_of_two_digits(int yy);

// The day the first six characters of a piece of `chars` characters give as YYMMDD, or
// nothing when they are not six digits of a calendar date (a piece that is shorter, or
// holds a NUL, a newline or anything else among them).
std::optional<day_number> piece_day(const char* text, std::size_t chars);

}  // namespace report
