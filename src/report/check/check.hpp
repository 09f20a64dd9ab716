// xferbar --check: what the door would use for a call, and what stands in the way of the
// caller's counts, told to the sysop in plain sentences on standard output.
//
// The check takes the door's own steps, the same reading of the command line and of the
// drop file, the same entering of the BBS directory and the same scan of files.log, so
// that what it reports is what the door does. It goes on past a step at which the door
// would stop, so that one run names every problem of the set-up.
#pragma once

#include "report/command_line.hpp"

namespace report {

// Runs the check of a call that asked for it and returns its exit status: 0 when the door
// would show the caller's counts, 1 when something stands in the way.
int check_set_up(const command_line& call);

}  // namespace report
