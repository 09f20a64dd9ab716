// A line for the sysop on standard error, which a BBS keeps in its own log or cron mails,
// where standard output may be the caller's screen: the door and the import both tell
// their failures so.
#pragma once

#include <unistd.h>

#include <string>
#include <string_view>

namespace xferbar::dos {

// Writes "PROGRAM: LINE\n" to standard error in one write, so that lines of two processes
// never interleave.
inline void tell_sysop(std::string_view program, std::string_view line) {
    std::string whole(program);
    whole += ": ";
    whole += line;
    whole += '\n';
    // Nothing is left to tell when standard error fails too.
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, whole.data(), whole.size());
}

}  // namespace xferbar::dos
