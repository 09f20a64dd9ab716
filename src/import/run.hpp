// xferbar-import FORMAT SOURCE FILES_LOG: the command line and the run behind it.
#pragma once

namespace import {

inline constexpr int exit_success = 0;
inline constexpr int exit_failure = 1;
inline constexpr int exit_usage = 2;

// Runs the whole import and returns the exit status. Help and version go to standard
// output, every message to standard error.
int run(int argc, const char* const* argv);

}  // namespace import
