// The command line: options first, then the positional arguments.
//
//   xferbar [OPTIONS] MODE USER_NAME BBS_DIR
//   xferbar [OPTIONS] --dropfile=FILE [MODE] BBS_DIR
//   xferbar --help | --version
//
// --check takes either form and looks at the set-up instead of showing the report.
//
// Only an argument that begins with "--" is an option ("--" alone too, an unknown one); the
// first one that does not ends them. A call without options is read exactly as it always
// was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <xferbar/platform/encoding.hpp>
#include "report/report_mode.hpp"
#include "report/view_options.hpp"

namespace report {

enum class request {
    report,       // show the report
    help,         // --help
    version,      // --version
    usage_error,  // show `problem`, if any, and the usage text
};

struct command_line {
    request what = request::report;
    // For a usage error of a call with options, the line that names what is wrong. A call
    // without options shows the usage text alone, as it always has.
    std::string problem;
    // Set even when another option is wrong, so that the usage text reaches the caller in
    // the character set asked for.
    xferbar::dos::encoding encoding = xferbar::dos::encoding::cp437;
    // --dropfile's file, or nullptr when the caller's name is on the command line.
    const char* drop_file = nullptr;
    bool real_name = false;
    // --check: say what the door would use for this call, and what stands in the way.
    bool check = false;
    // --pause[=SECONDS]: how long to hold the page for a key, or nothing without it.
    std::optional<int> pause_seconds;
    // --socket: write to the telnet socket that the drop file names.
    bool socket = false;
    // --stdio: write to standard output whatever the drop file names.
    bool stdio = false;
    // --days, --since, --top and --format: what is counted and how it is shown.
    view_choice view;
    // The MODE argument; always there without a drop file, optional with one.
    std::optional<report_mode> mode;
    std::string_view user;
    const char* bbs_dir = nullptr;
};

// Reads the arguments after the program's name, argv[1] to argv[argc - 1].
command_line parse_command_line(int argc, const char* const* argv);

}  // namespace report
