#include "report/log_file.hpp"

#include <xferbar/platform/text_output.hpp>
#include "platform/byte_source.hpp"

namespace report {
namespace {

constexpr char log_name[] = "files.log";

}  // namespace

std::optional<activity> search_file(std::string_view user) {
    xferbar::dos::input_file log(log_name);
    if (!log.is_open()) {
        xferbar::dos::write("\nCan't open files.log\n");
        return std::nullopt;
    }
    return scan_log(log, user);
}

}  // namespace report
