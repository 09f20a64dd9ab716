// --format=json: the counts as one JSON object, for a web page or a chat bot.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report/scan/activity.hpp"
#include "report/scan/log_tally.hpp"
#include "report/top_lists.hpp"

namespace report {

// The object is put together in code page 437, as the log holds its names, and leaves
// through the output path in UTF-8, which turns each byte from 0x80 on into its code page
// 437 character (and 0x7F into the PC's glyph for it); ASCII stays as it is.

// A string of the log's code page 437 bytes as a JSON string, quotes included: every byte
// that JSON requires escaped, the others as they are.
std::string json_string(std::string_view cp437_text);

// The object, on one line without its newline: "total", "caller" (with "name"), "period" (null when
// no transfer with a readable date is counted) and, with lists, "top".
std::string json_report(const activity& counted, std::string_view caller,
                        const std::optional<day_range>& span, const top_lists* top);

}  // namespace report
