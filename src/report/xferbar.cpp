#include "report/xferbar.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <xferbar/platform/console.hpp>
#include <xferbar/platform/text_output.hpp>
#include "platform/exit_status.hpp"
#include "report/caller_connection.hpp"
#include "report/chart_page.hpp"
#include "report/command_line.hpp"
#include "report/counted_view.hpp"
#include "report/drop_file.hpp"
#include "report/enter_directory.hpp"
#include "report/log_file.hpp"
#include "report/sysop_message.hpp"
#include "report/text_report.hpp"
#include "report/usage_text.hpp"

namespace report {
namespace {

using xferbar::dos::exit_failure;
using xferbar::dos::exit_success;

// A longer name would have to be cut, counting another user's transfers, so it is refused.
bool user_fits(std::string_view user) {
    if (user.size() <= max_user_length) {
        return true;
    }
    xferbar::dos::write("The user name may have at most ");
    xferbar::dos::write_number(static_cast<std::int64_t>(max_user_length));
    xferbar::dos::write(" characters.");
    return false;
}

// The caller the report is for: whose lines count, and in which form.
struct caller {
    std::string name;
    report_mode mode;
    // What the drop file tells besides, when the caller came from one.
    std::optional<xferbar::door::drop_file> dropped;
    // False when the drop file says the caller's terminal takes no ANSI: then not one
    // escape sequence is written, not even the one that clears the screen.
    bool ansi = true;
};

// From the command line, where underscores stand for the spaces a BBS cannot pass.
std::optional<caller> caller_named(const command_line& call) {
    if (!user_fits(call.user)) {
        print_usage();
        return std::nullopt;
    }
    caller who{std::string(call.user), *call.mode, std::nullopt};
    std::replace(who.name.begin(), who.name.end(), '_', ' ');
    return who;
}

// From the drop file, whose name is taken as it stands. A MODE on the command line wins
// over the file's, except for a caller without ANSI, who gets the text report.
std::optional<caller> caller_dropped(const command_line& call) {
    drop_file_caller dropped = read_drop_file(call.drop_file, call.real_name, !call.mode);
    if (!dropped.problem.empty()) {
        xferbar::dos::write(dropped.problem);
        xferbar::dos::write("\n");
        return std::nullopt;
    }
    const bool ansi = dropped.details.ansi.value_or(true);
    const report_mode mode = !ansi ? report_mode::text : call.mode ? *call.mode : *dropped.mode;
    return caller{std::move(dropped.name), mode, std::move(dropped.details), ansi};
}

int show_report(const command_line& call, const caller& who) {
    // A directory that cannot be entered leaves the log to be looked for here.
    [[maybe_unused]] const bool entered = enter_directory(call.bbs_dir);
    if (call.view.any()) {
        return show_counted_view(call.view, who.name, who.mode, who.ansi);
    }

    if (who.ansi) {
        xferbar::dos::clrscr();
    }
    const std::optional<activity> found = search_file(who.name);
    if (!found) {
        return exit_failure;
    }
    if (who.mode == report_mode::text) {
        print_text_report(*found);
    } else {
        draw_chart_page(*found);
    }
    return exit_success;
}

// The wait begins once the page, or the error the caller is shown instead, has reached
// the caller; what could not be written is not waited on.
void pause_after_page(xferbar::door::connection* caller, std::optional<int> seconds) {
    if (!seconds) {
        return;
    }
    xferbar::dos::flush();
    if (xferbar::dos::output_error() == 0) {
        hold_page(caller, *seconds);
    }
}

// The report on the caller's connection, held for their key with --pause. The socket of
// --socket is checked before a byte is written to it; until it is set, and without it,
// output goes to standard output.
int report_to_caller(const command_line& call, const caller& who) {
    socket_opening named;
    if (call.socket) {
        named = open_named_socket(*who.dropped);
        if (!named.problem.empty()) {
            tell_sysop(named.problem);
            return exit_failure;
        }
    }
    const int status = show_report(call, who);
    pause_after_page(named.caller.get(), call.pause_seconds);
    return status;
}

}  // namespace

int run(const command_line& call) {
    switch (call.what) {
        case request::help:
            print_help();
            return exit_success;
        case request::version:
            print_version();
            return exit_success;
        case request::usage_error:
            xferbar::dos::write(call.problem);
            print_usage();
            pause_after_page(nullptr, call.pause_seconds);
            return exit_failure;
        case request::report:
            break;
    }
    const std::optional<caller> who =
        call.drop_file == nullptr ? caller_named(call) : caller_dropped(call);
    if (!who) {
        pause_after_page(nullptr, call.pause_seconds);
        return exit_failure;
    }
    return report_to_caller(call, *who);
}

}  // namespace report
