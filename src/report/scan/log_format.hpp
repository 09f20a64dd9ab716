// What the scan knows of the transfer log, each fact stated once and the rest derived from
// it: the pieces the log is read in, the upload marker, and the date at a line's start.
#pragma once

#include <cstddef>
#include <string_view>

#include "files_log/files_log.hpp"
#include "report/scan/activity.hpp"

namespace report {

using files_log::piece_chars;
using files_log::piece_size;

// The longest line that is one whole piece, in raw bytes before its LF. A line one byte
// longer is one piece only when that byte is the CR of its CR LF.
inline constexpr std::size_t longest_ordinary = piece_chars - 1;

// A longer name never fits in a piece, so it never matches.
inline constexpr std::size_t longest_name = piece_chars;

using files_log::upload_marker;

// The date rule reads the first six places of the read buffer, YYMMDD.
using files_log::date_places;

// A piece of this many characters before its newline sets every date place: the newline
// and the terminating zero after it take the last two.
inline constexpr std::size_t date_setting_chars = date_places - 2;

// The date rule: the buffer's YYMMDD becomes MM/DD/YY and a terminating zero.
inline period_date date_from(const char* places) {
    return {places[2], places[3], '/', places[4], places[5], '/', places[0], places[1], '\0'};
}

}  // namespace report
