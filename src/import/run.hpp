// xferbar-import FORMAT SOURCE FILES_LOG: the command line and the run behind it.
#pragma once

#include "platform/exit_status.hpp"

namespace import {

using xferbar::dos::exit_failure;
using xferbar::dos::exit_success;
// A wrong call: an unknown option or format, or not three arguments.
inline constexpr int exit_usage = 2;

// Runs the whole import and returns the exit status. Help and version go to standard
// output, every message to standard error.
int run(int argc, const char* const* argv);

}  // namespace import
