// The options that choose what the door counts and how it shows it, beyond the caller's
// page of every transfer: --days=N, --since=YYYY-MM-DD, --top[=N] and --format=json.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report/scan/log_day.hpp"
#include "report/scan/log_tally.hpp"

namespace report {

// --days: 1 to this many days, today included.
inline constexpr int max_days = 36500;
// --top: a list of 1 to this many callers, and its length when no value is given.
inline constexpr int max_top = 99;
inline constexpr int default_top = 10;

struct view_choice {
    std::optional<int> days;
    std::optional<day_number> since;
    std::optional<int> top;
    bool json = false;

    // Whether any of them was given: without one the door counts as it always has.
    bool any() const { return days || since || top || json; }
};

// Takes the value of --days, --since or --format, named by `name` without its "--"; returns
// the line that says what is wrong with it, or an empty one.
std::string read_view_value(std::string_view name, std::string_view value, view_choice& view);

// Takes --top, whose value follows '=' only (`value` is nullptr without one); returns the
// line that says what is wrong, or an empty one.
std::string read_top(const char* value, view_choice& view);

// The line that says why the options cannot go together, or an empty one.
std::string conflict_in(const view_choice& view);

// The days the options count, with `today` the local date of the run: nothing when they
// count every transfer.
std::optional<day_range> counted_days(const view_choice& view, day_number today);

}  // namespace report
