#include "import/run.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <xferbar/platform/text_output.hpp>
#include "files_log/files_log.hpp"
#include "files_log/import_formats.hpp"
#include "import/file_access.hpp"
#include "import/formats.hpp"
#include "import/log_file_replace.hpp"
#include "import/log_line.hpp"
#include "import/merge.hpp"
#include "import/readers/enigma_db.hpp"
#include "import/source_state.hpp"
#include "import/transfer_store.hpp"
#include "platform/sysop_line.hpp"

#ifndef XFERBAR_IMPORT_VERSION
#error "XFERBAR_IMPORT_VERSION must give the project's version"
#endif

namespace import {
namespace {

constexpr std::string_view program = "xferbar-import";

constexpr std::string_view help_head =
    "Usage: xferbar-import FORMAT SOURCE FILES_LOG\n"
    "       xferbar-import --help | --version\n"
    "\n"
    "Writes the transfer log files.log that the xferbar door counts from the logs\n"
    "that a BBS keeps, one transfer a line in the order they happened. Every line\n"
    "of FILES_LOG stays; a run adds what SOURCE holds that is new since the last,\n"
    "noted in a state file beside FILES_LOG. The log is replaced at once, with its\n"
    "owner and mode.\n"
    "\n"
    "FORMAT and SOURCE:\n";
// After the formats' lines.
constexpr std::string_view help_tail =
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
    xferbar::dos::tell_sysop(program, message);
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

// The old log, when there is one; it must be a regular file.
struct old_log {
    descriptor fd;
    std::optional<file_identity> id;
};

void open_old_log(const std::filesystem::path& log, old_log& old) {
    old.fd = descriptor(::open(log.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (old.fd.get() < 0) {
        if (errno == ENOENT) {
            return;
        }
        throw write_error(failure("cannot open", log, errno));
    }
    struct stat status {};
    if (::fstat(old.fd.get(), &status) != 0) {
        throw write_error(failure("cannot look at", log, errno));
    }
    if (!S_ISREG(status.st_mode)) {
        throw write_error(failure("cannot replace", log, EINVAL));
    }
    old.id = identity_of(status);
}

// Reads what is new in the source into `found`, and the marks of what was read into `next`.
void read_source(const format& f, const std::filesystem::path& source,
                 const std::optional<source_state>& last, source_read& found, source_state& next) {
    if (f.logs != nullptr) {
        static const std::vector<file_mark> none;
        next.files = read_new_lines(source, *f.logs, last ? last->files : none, found, say);
    } else {
        next.rows = read_enigma(source, found, last ? last->rows : std::nullopt);
    }
}

// Every caller the log names and the source's: the state's list when it belongs to this
// log, or the log's own lines.
std::vector<std::string> known_callers(const std::optional<source_state>& last, const old_log& old,
                                       const source_read& found) {
    name_set known;
    if (last) {
        known.insert(last->callers.begin(), last->callers.end());
    } else if (old.id) {
        callers_of_log(old.fd.get(), old.id->size, known);
    }
    known.insert(found.callers().begin(), found.callers().end());
    std::vector<std::string> sorted(known.begin(), known.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Merges the run's transfers into a new log in `new_log`, made only when there is something
// to add, or when there is no log yet: a first run writes one even when the source holds no
// transfer, so that the door finds it. Notes the log that the next state belongs to.
void merge_new_log(const std::filesystem::path& target, const old_log& old, bool state_valid,
                   transfer_store& store, source_state& next, source_read& found,
                   std::optional<new_file>& new_log) {
    next.log = old.id;
    if (store.taken() == 0 && old.id) {
        return;
    }
    store.finish();
    const std::vector<std::string_view> names(next.callers.begin(), next.callers.end());
    const caller_names callers(names);
    // A log this state wrote holds no Ctrl-Z; any other is read as the door reads it.
    const std::uint64_t old_end = !old.id       ? 0
                                  : state_valid ? old.id->size
                                                : end_of_log(old.fd.get(), old.id->size);
    new_log.emplace(target, "log");
    if (merge_log(old.fd.get(), old_end, store, callers, *new_log, found) > 0 || !old.id) {
        new_log->finish(target);
        next.log = new_log->identity();
    } else {
        new_log.reset();
    }
}

void import_into(const format& f, const std::filesystem::path& source,
                 const std::filesystem::path& target, source_read& found) {
    const log_lock lock(target);
    remove_leftovers(target);
    old_log old;
    open_old_log(target, old);
    const std::filesystem::path state_file = state_path(target);
    const std::optional<source_state> last =
        load_state(state_file, f.name, XFERBAR_IMPORT_VERSION, old.id);
    source_state next;
    next.format = std::string(f.name);
    next.release = XFERBAR_IMPORT_VERSION;
    transfer_store store(target.has_parent_path() ? target.parent_path() : ".");
    found.send_to(&store);
    read_source(f, source, last, found, next);
    next.callers = known_callers(last, old, found);
    const signals_held held;
    std::optional<new_file> new_log;
    merge_new_log(target, old, last.has_value(), store, next, found, new_log);
    new_file state(target, "state");
    state.write(state_text(next));
    state.finish(target);
    // The log first: a run killed between the renames leaves a state of another log, which
    // the next run does not use.
    if (new_log) {
        new_log->rename_over(target);
    }
    state.rename_over(state_file);
    sync_directory(target);
}

int import_log(std::string_view format_name, const std::string& source, const std::string& log) {
    const format* f = format_named(format_name);
    if (f == nullptr) {
        std::string message = "unknown format '";
        message += format_name;
        message += "': ";
        message += files_log::import_format::listed();
        return usage_error(message);
    }
    try {
        source_read found;
        import_into(*f, source, log_behind_links(log), found);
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
            return show(std::string(help_head) + formats_help() + std::string(help_tail));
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
