/*
 * Turns the program's arguments into one command_line value that says what to do and with what.
 * The door kit reads the options first, given a table of those that belong to this program, and
 * its result is copied into the call along with the values of the program's own options. Only when
 * no option is wrong, neither help nor version is asked for and the options agree with each other
 * are the remaining arguments read as positionals. Failures are not thrown: they turn the call
 * into a usage error.
 */
#include "report/command_line.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <xferbar/door/door_options.hpp>
#include "report/message.hpp"
#include "report/options.hpp"
#include "report/view_options.hpp"

namespace report {
namespace {

using xferbar::door::caller_channel;

// Whether the door kit reads the option, as it does for every door.
constexpr bool shared_by_doors(option id) {
    // The switch has no default, so a compiler that warns about unhandled enumerators points here
    // when an option is added.
    switch (id) {
        case option::dropfile:
        case option::encoding:
        case option::pause:
        case option::socket:
        case option::stdio:
            return true;
        case option::real_name:
        case option::check:
        case option::help:
        case option::version:
        case option::days:
        case option::since:
        case option::top:
        case option::format:
            break;
    }
    return false;
}

// The program's own options, for the kit's reader, and what each of them is.
struct own_options {
    // Both vectors grow together, so an index the kit reports into `named` also finds the option's
    // id in `ids`.
    std::vector<xferbar::door::own_option> named;
    std::vector<option> ids;

    own_options() {
        for (const known_option& entry : options) {
            if (!shared_by_doors(entry.id)) {
                const bool instead = entry.id == option::help || entry.id == option::version;
                // --top=N, like --pause: its value only after '=', and it may go without.
                const bool value_optional = entry.id == option::top;
                named.push_back({entry.name, entry.takes_value, instead, value_optional});
                ids.push_back(entry.id);
            }
        }
    }
};

struct own_flags {
    bool help = false;
    bool version = false;
};

// Takes what the kit read into the call.
own_flags take_options(const xferbar::door::door_command_line& read, const own_options& own,
                       command_line& call) {
    call.problem = read.problem;
    call.encoding = read.options.encoding;
    call.drop_file = read.options.drop_file;
    call.pause_seconds = read.options.pause_seconds;
    // The kit gives a single channel, so at most one of these two flags is set.
    call.socket = read.options.channel == caller_channel::socket;
    call.stdio = read.options.channel == caller_channel::standard;
    own_flags flags;
    // The kit reads the options up to the first it finds wrong, so a wrong value among them
    // comes before what it found.
    std::string view_problem;
    // Keeps the first problem only; later values are still read, but their problems are dropped.
    const auto view_value = [&view_problem](std::string line) {
        if (view_problem.empty()) {
            view_problem = std::move(line);
        }
    };
    for (const xferbar::door::given_option& given : read.own) {
        const option id = own.ids[given.index];
        switch (id) {
            case option::days:
            case option::since:
            case option::format:
                view_value(read_view_value(own.named[given.index].name, given.value, call.view));
                break;
            case option::top:
                view_value(read_top(given.value, call.view));
                break;
            case option::real_name:
                call.real_name = true;
                break;
            case option::check:
                call.check = true;
                break;
            case option::help:
                flags.help = true;
                break;
            case option::version:
                flags.version = true;
                break;
            // The shared options never get here, since own_options leaves them out of `ids`.
            default:
                break;
        }
    }
    if (!view_problem.empty()) {
        call.problem = std::move(view_problem);
    }
    return flags;
}

// Without options the problem stays empty, and the request alone marks the usage error.
void refuse(command_line& call, bool with_options, std::string line) {
    call.what = request::usage_error;
    if (with_options) {
        call.problem = std::move(line);
    }
}

std::string count_line(std::string_view expected, int given) {
    return message({"Expected ", expected, " after the options, got ",
                    decimal(static_cast<std::size_t>(given)), "."});
}

// MODE USER_NAME BBS_DIR, or with a drop file [MODE] BBS_DIR.
void read_positionals(command_line& call, bool with_options, const char* const* first, int count) {
    const bool dropped = call.drop_file != nullptr;
    // With a drop file, 2 arguments give 1 mode and 1 argument gives 0; without one, the required
    // 3 give 1. Other counts are refused before this number is used.
    const int modes_given = dropped ? count - 1 : count - 2;
    if (dropped ? count < 1 || count > 2 : count != 3) {
        refuse(call, with_options,
               count_line(dropped ? "1 or 2 arguments ([MODE] BBS_DIR)"
                                  : "3 arguments (MODE USER_NAME BBS_DIR)",
                          count));
        return;
    }
    if (modes_given == 1) {
        call.mode = mode_named(first[0]);
        if (!call.mode) {
            refuse(call, with_options,
                   message({"The mode \"", first[0], "\" does not start with c, m or n."}));
            return;
        }
    }
    if (!dropped) {
        // The user and the directory point into argv rather than being copied, so argv must
        // outlive the call.
        call.user = first[1];
    }
    call.bbs_dir = first[count - 1];
}

}  // namespace

command_line parse_command_line(int argc, const char* const* argv) {
    command_line call;
    const own_options own;
    const xferbar::door::door_command_line read =
        xferbar::door::read_door_options(argc, argv, own.named);
    const own_flags flags = take_options(read, own, call);
    const int first_positional = read.first_argument;
    // The arguments start at argv[1], so a first positional beyond 1 means that options came
    // before it.
    const bool with_options = first_positional > 1;
    // The order decides which answer wins: a wrong option comes before help, help before version,
    // and both before any complaint about conflicts or positionals.
    if (!call.problem.empty()) {
        call.what = request::usage_error;
    } else if (flags.help) {
        call.what = request::help;
    } else if (flags.version) {
        call.what = request::version;
    } else if (call.real_name && call.drop_file == nullptr) {
        refuse(call, with_options, "The option --real-name needs --dropfile.");
    } else if (std::string conflict = conflict_in(call.view); !conflict.empty()) {
        refuse(call, with_options, std::move(conflict));
    } else {
        // For one option and three positionals argc is 5 and the first positional 2, which leaves
        // a count of 3.
        read_positionals(call, with_options, argv + first_positional, argc - first_positional);
    }
    return call;
}

}  // namespace report
