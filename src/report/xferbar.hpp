// The run of xferbar, from the command line to the report.
#pragma once

#include <cstddef>

#include "report/command_line.hpp"

namespace report {

// Longest user name the program takes (the BBS's own buffer size). The directory may be
// of any length.
inline constexpr std::size_t max_user_length = 39;

// Runs a call that asked for no --check and returns the exit status: 0 after a report
// (and the wait of --pause), --help or --version; 1 after the usage text, a drop file that
// gives no caller, a --socket descriptor that is no connected socket, or when the log
// cannot be opened. Leaves output buffered; the caller flushes it and checks that it
// arrived.
int run(const command_line& call);

}  // namespace report
