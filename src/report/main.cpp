// xferbar [OPTIONS] MODE USER_NAME BBS_DIR: file transfer activity of a BBS and of one caller.
#include <unistd.h>

#include <cstring>
#include <string>

#include <xferbar/platform/text_output.hpp>
#include "report/xferbar.hpp"

namespace {

// Tells the sysop on standard error, since the caller's screen is what failed.
void report_output_error(int error) {
    std::string line = "xferbar: cannot write the report: ";
    line += std::strerror(error);
    line += '\n';
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int status = report::run(argc, argv);
    xferbar::dos::flush();
    if (const int error = xferbar::dos::output_error(); error != 0) {
        report_output_error(error);
        return 1;
    }
    return status;
}
