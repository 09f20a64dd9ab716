// What the scan knows of the transfer log, each fact stated once and the rest derived from
// it: the pieces the log is read in, the upload marker, and the date at a line's start.
//
// The scan's words:
//   piece        what one read of the log gives, as fgets with a size of 80 would: at most
//                79 characters, up to and including a newline; one transfer each
//   line         the raw bytes up to and including an LF; its CR before the LF is not part
//                of its piece, as text mode drops it
//   ordinary     a line that is exactly one piece and whose searches see all of it: at most
//                78 raw bytes before its LF, and no NUL
//   long line    a line of more than one piece; its whole pieces are 79 characters each
//   run          consecutive ordinary lines, counted a word at a time: the run a block
//                starts with as it is marked (kernels/run_marker.hpp), the others from
//                the marks (kernels/run_counter.hpp)
//   block        what the scan holds at a time: the bytes carried over from the block
//                before, then one read of the log (block_reader.hpp); its starting run
//                counted, the rest marked in one pass (kernels/block_marker.hpp), then
//                walked (kernels/block_indexer.hpp)
//   carry        the start of a line at a block's end too short yet to be a whole piece,
//                moved to the start of the next block
//   word         64 bytes of a block, and the 64 bits that stand for them in a row
//   mask, row    one bit per byte: a scanner's answer for one word, and the marker's for
//                the whole block (mark_rows.hpp)
//   kernel       the whole scan compiled for one set of instructions (kernels/kernel.hpp);
//                a scan calls it once, for the whole log
//   name         the user name the caller's transfers are counted by, its underscores
//                turned into spaces: a piece that holds it is the user's (name_rule.hpp says how it
//                can appear in a piece); the name row marks where it starts
//   candidate    a byte where the name may start: its first character there and its
//                last in place; narrowing checks more of its positions until only the
//                starts are left (name_search.hpp)
//   repeat       the shortest shift under which the name repeats itself: 1 for "aaaa",
//                2 for "abab"
//   period       the first and last dates the report shows (log_period.hpp; a run's
//                part in kernels/run_period.hpp): the date of the log's first piece, and
//                what the last piece leaves in the date places
//   date places  the first six places of the piece reader's buffer, which the date rule
//                reads; a piece of fewer characters leaves an earlier piece's bytes there
//   piece-by-piece path
//                the walk's way of taking one piece at a time from the marks, for every
//                piece that is not in a run or a long line's whole pieces: the log's first
//                piece, NULs, short lines at a block's end, the end of the log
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
