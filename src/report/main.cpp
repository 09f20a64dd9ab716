// xferbar [OPTIONS] MODE USER_NAME BBS_DIR: file transfer activity of a BBS and of one caller.
// The entry reads the command line and hands the call to the report or to --check.
#include <xferbar/platform/encoding.hpp>
#include <xferbar/platform/text_output.hpp>
#include "platform/exit_status.hpp"
#include "report/caller_connection.hpp"
#include "report/check/check.hpp"
#include "report/command_line.hpp"
#include "report/sysop_message.hpp"
#include "report/xferbar.hpp"

namespace {

int run_call(int argc, const char* const* argv) {
    const report::command_line call = report::parse_command_line(argc, argv);
    // With --pause, a caller who hangs up as soon as the page or the error has reached them
    // ends the wait, not the door.
    if (call.pause_seconds) {
        report::note_hang_ups_to_the_end();
    }
    // Before anything is written, so that every byte is in the character set asked for.
    xferbar::dos::set_encoding(call.encoding);
    if (call.what == report::request::report && call.check) {
        return report::check_set_up(call);
    }
    return report::run(call);
}

}  // namespace

int main(int argc, char** argv) {
    const int status = run_call(argc, argv);
    xferbar::dos::flush();
    // The caller's screen is what failed, so only the sysop can be told.
    if (const int error = xferbar::dos::output_error(); error != 0) {
        report::tell_sysop("cannot write the report", error);
        return xferbar::dos::exit_failure;
    }
    return status;
}
