/*
 * Turns the values of the view options into a view_choice and then into the range of days to
 * count. The readers store an empty option for a refused value and return the message, so an empty
 * string means success. Ask conflict_in before counted_days, which would silently prefer --days if
 * both periods were set.
 */
#include "report/view_options.hpp"

#include <limits>

#include "report/message.hpp"

namespace report {
namespace {

// A number from 1 to `most` in plain decimal digits, or nothing.
std::optional<int> count_in(std::string_view value, int most) {
    if (value.empty()) {
        return std::nullopt;
    }
    int count = 0;
    for (const char ch : value) {
        // Testing `count` before it grows keeps it from overflowing: it is at most `most` when
        // multiplied. For 99999999999 and a limit of 36500, the sixth digit finds 99999 and stops.
        // Leading zeros are accepted.
        if (ch < '0' || ch > '9' || count > most) {
            return std::nullopt;
        }
        count = count * 10 + (ch - '0');
    }
    if (count < 1 || count > most) {
        return std::nullopt;
    }
    return count;
}

// `count` digits of `value` from `at`, or -1.
int digits_at(std::string_view value, std::size_t at, std::size_t count) {
    int number = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (value[i] < '0' || value[i] > '9') {
            return -1;
        }
        number = number * 10 + (value[i] - '0');
    }
    return number;
}

// YYYY-MM-DD, a day of the calendar from year 1 on.
std::optional<day_number> date_in(std::string_view value) {
    constexpr std::string_view form = "YYYY-MM-DD";
    // The length has to be checked first, since digits_at and the two indexes here read without
    // bounds checks.
    if (value.size() != form.size() || value[4] != '-' || value[7] != '-') {
        return std::nullopt;
    }
    const int year = digits_at(value, 0, 4);
    const int month = digits_at(value, 5, 2);
    const int day = digits_at(value, 8, 2);
    if (year < 1 || month < 0 || day < 0 || !is_calendar_date(year, month, day)) {
        return std::nullopt;
    }
    return day_of({year, month, day});
}

std::string quoted(std::string_view before, std::string_view value, std::string_view after) {
    return message({before, "\"", value, "\"", after});
}

}  // namespace

std::string read_view_value(std::string_view name, std::string_view value, view_choice& view) {
    if (name == "days") {
        view.days = count_in(value, max_days);
        return view.days ? std::string()
                         : quoted(message({"The option --days takes a number of days from 1 to ",
                                           decimal(max_days), ", not "}),
                                  value, ".");
    }
    if (name == "since") {
        view.since = date_in(value);
        return view.since
                   ? std::string()
                   : quoted("The option --since takes a date as YYYY-MM-DD, not ", value, ".");
    }
    // Any name other than days and since is taken as format. The comparison is exact, so JSON in
    // capitals is refused.
    view.json = value == "json";
    return view.json ? std::string() : quoted("Unknown format ", value, ": give json.");
}

std::string read_top(const char* value, view_choice& view) {
    if (value == nullptr) {
        view.top = default_top;
        return {};
    }
    view.top = count_in(value, max_top);
    return view.top ? std::string()
                    : quoted(message({"The option --top takes a number of callers from 1 to ",
                                      decimal(max_top), ", not "}),
                             value, ".");
}

std::string conflict_in(const view_choice& view) {
    if (view.days && view.since) {
        return "The options --days and --since cannot be given together.";
    }
    return {};
}

std::optional<day_range> counted_days(const view_choice& view, day_number today) {
    if (view.days) {
        // Both ends count, hence the - 1: one day is today alone.
        return day_range{today - (*view.days - 1), today};
    }
    if (view.since) {
        // No upper end, so transfers dated after today count too.
        return day_range{*view.since, std::numeric_limits<day_number>::max()};
    }
    return std::nullopt;
}

}  // namespace report
