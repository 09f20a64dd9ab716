#include "report/command_line.hpp"

#include <cstddef>

#include "platform/ascii_case.hpp"
#include "report/message.hpp"
#include "report/options.hpp"

namespace report {
namespace {

using xferbar::dos::encoding;

// --pause alone waits this long; --pause=SECONDS from 1 to the most.
constexpr int default_pause_seconds = 60;
constexpr int max_pause_seconds = 3600;

std::optional<int> pause_seconds_in(std::string_view value) {
    int seconds = 0;
    for (const char ch : value) {
        if (ch < '0' || ch > '9' || seconds > max_pause_seconds) {
            return std::nullopt;
        }
        seconds = seconds * 10 + (ch - '0');
    }
    if (value.empty() || seconds < 1 || seconds > max_pause_seconds) {
        return std::nullopt;
    }
    return seconds;
}

constexpr const known_option* find_option(std::string_view name) {
    for (const known_option& entry : options) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<encoding> encoding_named(std::string_view value) {
    if (xferbar::dos::same_ignoring_case(value, "cp437")) {
        return encoding::cp437;
    }
    if (xferbar::dos::same_ignoring_case(value, "utf-8") ||
        xferbar::dos::same_ignoring_case(value, "utf8")) {
        return encoding::utf8;
    }
    return std::nullopt;
}

bool is_option(const char* argument) {
    return std::string_view(argument).substr(0, option_prefix.size()) == option_prefix;
}

std::string option_line(std::string_view before, std::string_view name, std::string_view after) {
    return message({before, option_prefix, name, after});
}

// Reads the options one by one; the first that is wrong is the one reported.
class option_reader {
  public:
    option_reader(int argc, const char* const* argv, command_line& call)
        : argc_(argc), argv_(argv), call_(call) {}

    // Returns the index of the first positional argument.
    int read() {
        while (next_ < argc_ && is_option(argv_[next_])) {
            const std::string_view argument = argv_[next_++];
            read_one(argument.substr(option_prefix.size()));
        }
        return next_;
    }

    bool help = false;
    bool version = false;

  private:
    void read_one(std::string_view body) {
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        const known_option* known = find_option(name);
        if (known == nullptr) {
            fail(option_line("Unknown option ", name, "."));
            return;
        }
        // The value after '=' ends where the argument does, so it is a C string too.
        const char* value = equals == std::string_view::npos ? nullptr : body.data() + equals + 1;
        if (known->id == option::pause) {
            read_pause(value);
            return;
        }
        if (known->id == option::top) {
            fail(read_top(value, call_.view));
            return;
        }
        if (!known->takes_value) {
            if (value != nullptr) {
                fail(option_line("The option ", name, " takes no value."));
            } else {
                set_flag(known->id);
            }
            return;
        }
        if (value == nullptr && next_ < argc_ && !is_option(argv_[next_])) {
            value = argv_[next_++];
        }
        if (value == nullptr || *value == '\0') {
            fail(option_line("The option ", name, " needs a value."));
            return;
        }
        set_value(known->id, name, value);
    }

    // Its value only after '=': the argument after --pause is MODE or BBS_DIR.
    void read_pause(const char* value) {
        if (value == nullptr) {
            call_.pause_seconds = default_pause_seconds;
        } else if (const std::optional<int> seconds = pause_seconds_in(value)) {
            call_.pause_seconds = seconds;
        } else {
            fail(message({"The option --pause takes a number of seconds from 1 to ",
                          decimal(max_pause_seconds), ", not \"", value, "\"."}));
        }
    }

    void set_flag(option id) {
        switch (id) {
            case option::real_name:
                call_.real_name = true;
                break;
            case option::check:
                call_.check = true;
                break;
            case option::help:
                help = true;
                break;
            case option::version:
                version = true;
                break;
            case option::socket:
                call_.socket = true;
                break;
            case option::dropfile:
            case option::encoding:
            case option::pause:
            case option::days:
            case option::since:
            case option::top:
            case option::format:
                break;
        }
    }

    void set_value(option id, std::string_view name, const char* value) {
        if (id == option::dropfile) {
            call_.drop_file = value;
            return;
        }
        if (id == option::days || id == option::since || id == option::format) {
            fail(read_view_value(name, value, call_.view));
            return;
        }
        if (const std::optional<encoding> named = encoding_named(value)) {
            call_.encoding = *named;
        } else {
            fail(message({"Unknown encoding ", value, ": give cp437 or utf-8."}));
        }
    }

    // An empty line is no failure.
    void fail(std::string line) {
        if (call_.problem.empty() && !line.empty()) {
            call_.problem = std::move(line);
        }
    }

    int argc_;
    const char* const* argv_;
    command_line& call_;
    int next_ = 1;
};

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
        call.user = first[1];
    }
    call.bbs_dir = first[count - 1];
}

}  // namespace

command_line parse_command_line(int argc, const char* const* argv) {
    command_line call;
    option_reader reader(argc, argv, call);
    const int first_positional = reader.read();
    const bool with_options = first_positional > 1;
    if (!call.problem.empty()) {
        call.what = request::usage_error;
    } else if (reader.help) {
        call.what = request::help;
    } else if (reader.version) {
        call.what = request::version;
    } else if (call.real_name && call.drop_file == nullptr) {
        refuse(call, with_options, "The option --real-name needs --dropfile.");
    } else if (call.socket && call.drop_file == nullptr) {
        refuse(call, with_options, "The option --socket needs --dropfile.");
    } else if (std::string conflict = conflict_in(call.view); !conflict.empty()) {
        refuse(call, with_options, std::move(conflict));
    } else {
        read_positionals(call, with_options, argv + first_positional, argc - first_positional);
    }
    return call;
}

}  // namespace report
