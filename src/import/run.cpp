#include "import/run.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <xferbar/platform/text_output.hpp>
#include "files_log/files_log.hpp"
#include "import/formats.hpp"
#include "import/log_file_replace.hpp"
#include "import/log_line.hpp"
#include "import/merge.hpp"

#ifndef XFERBAR_IMPORT_VERSION
#error "XFERBAR_IMPORT_VERSION must give the project's version"
#endif

namespace import {
namespace {

constexpr std::string_view program = "xferbar-import";

constexpr std::string_view help_text =
    "Usage: xferbar-import FORMAT SOURCE FILES_LOG\n"
    "       xferbar-import --help | --version\n"
    "\n"
    "Writes the transfer log files.log that the xferbar door counts from the logs\n"
    "that a BBS keeps, one transfer a line in the order they happened. Lines of\n"
    "FILES_LOG dated before the first day that SOURCE holds are kept in front; the\n"
    "log is replaced at once, with its owner and mode.\n"
    "\n"
    "FORMAT and SOURCE:\n"
    "  synchronet  Synchronet's data/logs directory (every MMDDYY.log)\n"
    "  wwiv        WWIV 5's gfiles directory (every YYMMDD.log)\n"
    "  mystic      Mystic's logs directory (every node*.log, in Mystic 1.10's form)\n"
    "  enigma      ENiGMA's db directory (system.sqlite3, user.sqlite3; read-only)\n"
    "\n"
    "Options:\n"
    "  --help      show this text and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Exit status: 0 when the log was written, 1 when it could not be, 2 for a wrong\n"
    "call. Lines that look like transfers but cannot be read are skipped, counted\n"
    "on standard error and the first of them shown.\n";

// One line for the sysop or cron's mail; standard output may be the caller's screen.
void say(std::string_view message) {
    std::string line(program);
    line += ": ";
    line += message;
    line += '\n';
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
}

int usage_error(std::string_view what) {
    std::string message(what);
    message += " (usage: xferbar-import FORMAT SOURCE FILES_LOG; see --help)";
    say(message);
    return exit_usage;
}

int show(std::string_view text) {
    xferbar::dos::write(text);
    xferbar::dos::flush();
    if (const int error = xferbar::dos::output_error(); error != 0) {
        say(std::string("cannot write: ") + std::strerror(error));
        return exit_failure;
    }
    return exit_success;
}

std::string count_line(std::size_t count) {
    std::string line = std::to_string(count);
    line += count == 1 ? " line looked like a transfer but could not be read"
                       : " lines looked like transfers but could not be read";
    return line;
}

// Where a source line goes to the sysop's terminal: no control characters, and not so long
// that it fills the screen.
std::string shown_line(std::string_view line) {
    constexpr std::size_t longest = 200;
    std::string shown;
    for (const char c : line.substr(0, longest)) {
        shown += static_cast<unsigned char>(c) < 0x20 || c == '\x7F' ? '?' : c;
    }
    return shown;
}

void report_unreadable(const source_read& found) {
    if (found.unreadable_count() == 0) {
        return;
    }
    say(count_line(found.unreadable_count()));
    if (!found.first_unreadable().empty()) {
        say("the first: " + shown_line(found.first_unreadable()));
    }
}

// Callers whose name holds the upload marker are written with it disarmed, which keeps the
// totals right but leaves their own counts under a name the BBS does not give the door.
void warn_of_marked_callers(const source_read& found) {
    std::vector<std::string> marked;
    for (const std::string& caller : found.callers()) {
        if (caller.find(files_log::upload_marker) != std::string::npos) {
            marked.push_back(caller);
        }
    }
    std::sort(marked.begin(), marked.end());
    for (const std::string& caller : marked) {
        const std::string written = door_caller(caller);
        std::string on_command_line = written;
        std::replace(on_command_line.begin(), on_command_line.end(), ' ', '_');
        say("the caller " + shown_line(caller) + " is written " + written +
            " in the log, as the door counts every line holding " +
            std::string(files_log::upload_marker) + " as an upload; the door shows their own " +
            "counts for the name " + on_command_line);
    }
}

int import_log(std::string_view format, const std::string& source, const std::string& log) {
    const reader read = reader_for(format);
    if (read == nullptr) {
        std::string message = "unknown format '";
        message += format;
        message += "': synchronet, wwiv, mystic or enigma";
        return usage_error(message);
    }
    try {
        source_read found;
        read(source, found);
        const std::filesystem::path target = log_behind_links(log);
        const std::string old_log = read_existing_log(target);
        replace_log(target, merged_log(old_log, found));
        warn_of_marked_callers(found);
        report_unreadable(found);
        return exit_success;
    } catch (const std::exception& error) {
        say(error.what());
        return exit_failure;
    }
}

}  // namespace

int run(int argc, const char* const* argv) {
    std::vector<std::string_view> positional;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (options_end || argument.size() < 2 || argument.front() != '-') {
            positional.push_back(argument);
        } else if (argument == "--") {
            options_end = true;
        } else if (argument == "--help") {
            return show(help_text);
        } else if (argument == "--version") {
            return show(std::string(program) + " " + XFERBAR_IMPORT_VERSION + "\n");
        } else {
            return usage_error("unknown option '" + std::string(argument) + "'");
        }
    }
    if (positional.size() != 3) {
        return usage_error("expected 3 arguments, got " + std::to_string(positional.size()));
    }
    return import_log(positional[0], std::string(positional[1]), std::string(positional[2]));
}

}  // namespace import
