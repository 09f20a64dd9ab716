// The two forms of the report, and the MODE argument that names one.
#pragma once

#include <optional>
#include <string_view>

namespace report {

enum class report_mode {
    chart,  // the ANSI chart page
    text,   // the plain-text report
};

// c or m name the chart page, n the text report, in either case. Only the first character
// counts, so color, mono and none work too; any other, or an empty argument, names nothing.
constexpr std::optional<report_mode> mode_named(std::string_view argument) {
    if (argument.empty()) {
        return std::nullopt;
    }
    switch (argument.front()) {
        case 'c':
        case 'C':
        case 'm':
        case 'M':
            return report_mode::chart;
        case 'n':
        case 'N':
            return report_mode::text;
        default:
            return std::nullopt;
    }
}

}  // namespace report
