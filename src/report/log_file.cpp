#include "report/log_file.hpp"

#include <xferbar/platform/text_output.hpp>
#include "files_log/files_log.hpp"
#include "platform/byte_source.hpp"
#include "report/sysop_message.hpp"

namespace report {
namespace {

// Opens the log and gives it to `scan`; what the scan found, or nothing when the log could
// not be opened or read, which has been said.
template <typename Scan>
auto read_log(Scan scan)
    -> std::optional<decltype(scan(std::declval<xferbar::dos::byte_source&>()))> {
    xferbar::dos::input_file log(files_log::name);
    if (!log.is_open()) {
        xferbar::dos::write("\nCan't open files.log\n");
        return std::nullopt;
    }
    auto counted = scan(log);
    // The scan stops at a failed read as at the end of the log; counts of part of a log
    // would pass for the whole.
    if (const int error = log.read_error(); error != 0) {
        xferbar::dos::write("\nCan't read files.log\n");
        tell_sysop("cannot read files.log", error);
        return std::nullopt;
    }
    return counted;
}

}  // namespace

std::optional<activity> search_file(std::string_view user) {
    return read_log([user](xferbar::dos::byte_source& log) { return scan_log(log, user); });
}

std::optional<log_tally> tally_file(const tally_request& request) {
    return read_log([&request](xferbar::dos::byte_source& log) { return tally_log(log, request); });
}

}  // namespace report
