/*
 * Builds the whole line first, the error's text after a colon, so that it can leave in one write.
 */
#include "report/sysop_message.hpp"

#include <cstring>
#include <string>

#include "platform/sysop_line.hpp"

namespace report {

void tell_sysop(std::string_view what, int error) {
    std::string line(what);
    line += ": ";
    line += std::strerror(error);
    tell_sysop(line);
}

void tell_sysop(std::string_view what) {
    xferbar::dos::tell_sysop("xferbar", what);
}

}  // namespace report
