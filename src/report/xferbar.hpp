// The run of xferbar MODE USER_NAME BBS_DIR, from the argument check to the report.
#pragma once

#include <cstddef>

namespace report {

// Longest user name and directory the program takes (the BBS's own buffer sizes).
inline constexpr std::size_t max_user_length = 39;
inline constexpr std::size_t max_path_length = 19;

// Runs the program on its command line and returns the exit status: 0 after a report,
// 1 after the usage text or when the log cannot be opened. Leaves output buffered; the
// caller flushes it.
int run(int argc, const char* const* argv);

}  // namespace report
