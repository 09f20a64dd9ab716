#include "report/sysop_message.hpp"

#include <unistd.h>

#include <cstring>
#include <string>

namespace report {

void tell_sysop(std::string_view what, int error) {
    std::string line(what);
    line += ": ";
    line += std::strerror(error);
    tell_sysop(line);
}

void tell_sysop(std::string_view what) {
    std::string line = "xferbar: ";
    line += what;
    line += '\n';
    // Nothing is left to tell when standard error fails too.
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace report
