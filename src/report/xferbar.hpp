// The run of xferbar, from the command line to the report.
#pragma once

#include <cstddef>

namespace report {

// Longest user name the program takes (the BBS's own buffer size). The directory may be
// of any length.
inline constexpr std::size_t max_user_length = 39;

// Runs the program on its command line and returns the exit status: 0 after a report
// (and the wait of --pause), --help or --version; 1 after the usage text, a drop file that
// gives no caller, a --socket descriptor that is no connected socket, or when the log
// cannot be opened. Leaves output buffered; the caller flushes it and checks that it
// arrived.
int run(int argc, const char* const* argv);

}  // namespace report
