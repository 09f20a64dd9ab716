// Failures told on standard error, which a BBS keeps in its own log for the sysop, rather
// than on the caller's screen.
#pragma once

#include <string_view>

namespace report {

// Writes "xferbar: WHAT: REASON\n" to standard error in one write, REASON being what the
// system says of `error` (an errno value).
void tell_sysop(std::string_view what, int error);

// Writes "xferbar: LINE\n" to standard error in one write.
void tell_sysop(std::string_view line);

}  // namespace report
