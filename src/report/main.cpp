// xferbar [OPTIONS] MODE USER_NAME BBS_DIR: file transfer activity of a BBS and of one caller.
#include <xferbar/platform/text_output.hpp>
#include "report/sysop_message.hpp"
#include "report/xferbar.hpp"

int main(int argc, char** argv) {
    const int status = report::run(argc, argv);
    xferbar::dos::flush();
    // The caller's screen is what failed, so only the sysop can be told.
    if (const int error = xferbar::dos::output_error(); error != 0) {
        report::tell_sysop("cannot write the report", error);
        return 1;
    }
    return status;
}
