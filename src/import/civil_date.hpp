// Calendar dates as the BBS logs write them: two-digit years, month names, MM/DD/YYYY.
#pragma once

#include <optional>
#include <string_view>

namespace import {

struct civil_date {
    int year = 0;  // four digits
    int month = 0;
    int day = 0;

    friend auto operator<=>(const civil_date&, const civil_date&) = default;
};

// A year of two digits: 80 to 99 are 19xx, 00 to 79 are 20xx.
int full_year(int two_digits);

// The date when the numbers name a day of the Gregorian calendar from 1900 to 2099.
std::optional<civil_date> make_date(int year, int month, int day);

// The value of `digits` when it holds only decimal digits (at most 9), else -1.
int value_of_digits(std::string_view digits);

// "Dec" (any case) is 12; -1 for anything that is not a month's three-letter name.
int month_of_name(std::string_view name);

// YYMMDD, as files.log and WWIV's daily logs start.
std::optional<civil_date> date_of_yymmdd(std::string_view text);

// MMDDYY, as Synchronet names its daily logs.
std::optional<civil_date> date_of_mmddyy(std::string_view text);

}  // namespace import
