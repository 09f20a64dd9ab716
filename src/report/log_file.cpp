#include "report/log_file.hpp"

#include <xferbar/platform/text_output.hpp>
#include "files_log/files_log.hpp"
#include "platform/byte_source.hpp"

namespace report {

std::optional<activity> search_file(std::string_view user) {
    xferbar::dos::input_file log(files_log::name);
    if (!log.is_open()) {
        xferbar::dos::write("\nCan't open files.log\n");
        return std::nullopt;
    }
    return scan_log(log, user);
}

}  // namespace report
