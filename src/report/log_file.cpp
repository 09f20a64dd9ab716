#include "report/log_file.hpp"

#include <xferbar/platform/text_output.hpp>
#include "files_log/files_log.hpp"
#include "platform/byte_source.hpp"
#include "report/sysop_message.hpp"

namespace report {

std::optional<activity> search_file(std::string_view user) {
    xferbar::dos::input_file log(files_log::name);
    if (!log.is_open()) {
        xferbar::dos::write("\nCan't open files.log\n");
        return std::nullopt;
    }
    const activity counted = scan_log(log, user);
    // The scan stops at a failed read as at the end of the log; counts of part of a log
    // would pass for the whole.
    if (const int error = log.read_error(); error != 0) {
        xferbar::dos::write("\nCan't read files.log\n");
        tell_sysop("cannot read files.log", error);
        return std::nullopt;
    }
    return counted;
}

}  // namespace report
