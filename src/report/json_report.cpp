/*
 * Builds the JSON by hand, appending pieces to strings. json_report fixes the order of the
 * members, and its helpers return finished JSON values, so the pieces join without further
 * quoting. Text such as names goes through json_string, which does the escaping; keys, numbers and
 * dates need none.
 */
#include "report/json_report.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace report {
namespace {

void append_escaped(std::string& out, unsigned char byte) {
    constexpr char hex[] = "0123456789abcdef";
    switch (byte) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
    }
}

std::string json_number(std::int64_t value) {
    return std::to_string(value);
}

// The views may point into temporaries, which live until the caller's full expression ends, so
// they are copied here and never kept.
void append_all(std::string& out, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) {
        out += piece;
    }
}

// Writes no braces, so that the caller's object can put its name before the counts.
void append_counts(std::string& out, std::int64_t transfers, std::int64_t downloads,
                   std::int64_t uploads) {
    append_all(out, {"\"transfers\": ", json_number(transfers), ", \"downloads\": ",
                     json_number(downloads), ", \"uploads\": ", json_number(uploads)});
}

std::string iso_date(day_number day) {
    const civil_day date = civil_of(day);
    // The size includes the literal's terminating zero, 11 in all; the append below leaves that
    // one out.
    std::array<char, sizeof "YYYY-MM-DD"> text{};
    // Fills from the last digit back, which pads with zeros: month 7 puts '7' at 6, then '0' at 5.
    // Digits beyond `count` are dropped.
    const auto digits = [&text](std::size_t at, int value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    digits(0, date.year, 4);
    text[4] = '-';
    digits(5, date.month, 2);
    text[7] = '-';
    digits(8, date.day, 2);
    std::string quoted = "\"";
    quoted.append(text.data(), text.size() - 1);
    quoted += '"';
    return quoted;
}

std::string period_value(const std::optional<day_range>& span) {
    if (!span) {
        return "null";
    }
    std::string out;
    append_all(out,
               {"{\"first\": ", iso_date(span->first), ", \"last\": ", iso_date(span->last), "}"});
    return out;
}

std::string list_value(const top_list& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.ranked.size(); ++i) {
        // The comma goes before each entry but the first, so an empty list gives [].
        out += i == 0 ? "" : ", ";
        append_all(out, {"{\"name\": ", json_string(list.ranked[i].name),
                         ", \"count\": ", json_number(list.ranked[i].count), "}"});
    }
    out += "]";
    return out;
}

}  // namespace

std::string json_string(std::string_view cp437_text) {
    std::string out = "\"";
    for (const char ch : cp437_text) {
        // Where char is signed, bytes from 0x80 on would be negative and pass for control
        // characters.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || ch == '"' || ch == '\\') {
            append_escaped(out, byte);
        } else {
            out += ch;
        }
    }
    out += "\"";
    return out;
}

std::string json_report(const activity& counted, std::string_view caller,
                        const std::optional<day_range>& span, const top_lists* top) {
    std::string out = "{\"total\": {";
    append_counts(out, counted.total, counted.downloaded, counted.uploaded);
    append_all(out, {"}, \"caller\": {\"name\": ", json_string(caller), ", "});
    append_counts(out, counted.user_total, counted.user_downloaded, counted.user_uploaded);
    append_all(out, {"}, \"period\": ", period_value(span)});
    // Without lists the member is left out, not written as null.
    if (top != nullptr) {
        append_all(out, {", \"top\": {\"downloads\": ", list_value(top->downloads),
                         ", \"uploads\": ", list_value(top->uploads), "}"});
    }
    out += '}';
    return out;
}

}  // namespace report
