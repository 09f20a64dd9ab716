// The lines of a run that leave the date places: the date places a run leaves come from
// its last line with at least 1, 2, 3 and 4 characters. When the run ends in short lines,
// these are looked for a word at a time, so that a log of empty lines costs no more than
// any other.
#pragma once

#include <array>
#include <cstddef>

#include "log_format.hpp"
#include "mark_rows.hpp"

namespace report {

// For each count c of 1 to 4, the newline of the last line in the run [at, end) of whole
// lines with at least c characters (its bytes before the LF, less the CR of a CR LF), or
// no_bit. Index 0 is the run's last newline.
std::array<std::size_t, date_setting_chars + 1> last_lines_with_chars(const mark_rows& rows,
                                                                      std::size_t at,
                                                                      std::size_t end);

}  // namespace report
