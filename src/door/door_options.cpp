/*
 * Turns a door's command line into settings and then opens the caller's connection from them. The
 * reader walks the leading options, matching each against the shared table first and the door's
 * own list second, and stops at the first argument that is not an option. Nothing is printed or
 * thrown for a wrong option: the first problem is kept as text in the result. Opening comes
 * afterwards, once the drop file has been read, and takes standard input and output, the named
 * socket, or whatever the drop file points to.
 */
#include <xferbar/door/door_options.hpp>

#include <unistd.h>

#include <cstddef>

#include "door/socket_check.hpp"
#include "platform/ascii_case.hpp"

namespace xferbar::door {
namespace {

constexpr std::string_view option_prefix = "--";

enum class shared { dropfile, encoding, socket, stdio, pause };

// Names are stored without the leading dashes, as they are compared once the prefix has been cut
// off.
struct shared_option {
    std::string_view name;
    shared id;
    bool takes_value;
};

// The false for pause does not make it a flag: read_shared handles it before this field is looked
// at.
constexpr shared_option shared_options[] = {
    {"dropfile", shared::dropfile, true}, {"encoding", shared::encoding, true},
    {"socket", shared::socket, false},    {"stdio", shared::stdio, false},
    {"pause", shared::pause, false},
};

// substr stops at the end of a short argument, so "-" is compared as it is and is no option. A
// bare "--" is one, with an empty name.
bool is_option(const char* argument) {
    return std::string_view(argument).substr(0, option_prefix.size()) == option_prefix;
}

std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string line;
    for (const std::string_view piece : pieces) {
        line += piece;
    }
    return line;
}

std::optional<dos::encoding> encoding_named(std::string_view value) {
    if (dos::same_ignoring_case(value, "cp437")) {
        return dos::encoding::cp437;
    }
    if (dos::same_ignoring_case(value, "utf-8") || dos::same_ignoring_case(value, "utf8")) {
        return dos::encoding::utf8;
    }
    return std::nullopt;
}

// Digits alone are taken, so a sign or a space is refused, while leading zeros pass: "007" is 7.
// The limit is checked before each multiplication as well as at the end, so a long run of digits
// is refused before the int can overflow.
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

// Reads the options one by one; the first that is wrong is the one reported.
class option_reader {
  public:
    // The list is held by reference and must outlive the reader.
    option_reader(int argc, const char* const* argv, const std::vector<own_option>& own)
        : argc_(argc), argv_(argv), own_(own) {}

    // Reading goes on after a wrong option. It can be called once, since the result is moved out
    // at the end.
    door_command_line read() {
        while (next_ < argc_ && is_option(argv_[next_])) {
            const std::string_view argument = argv_[next_++];
            read_one(argument.substr(option_prefix.size()));
        }
        // These checks wait until all options are read, because their order is free. An option
        // that runs instead of the door lifts them, as no caller is going to be opened.
        if (!instead_of_door_ && socket_ && stdio_) {
            fail("The options --socket and --stdio cannot go together.");
        } else if (!instead_of_door_ && socket_ && call_.options.drop_file == nullptr) {
            fail("The option --socket needs --dropfile.");
        }
        // The index of the first argument that is no option, or argc when there is none.
        call_.first_argument = next_;
        return std::move(call_);
    }

  private:
    void read_one(std::string_view body) {
        // For "pause=30" the name is "pause" and the value "30". Without '=' the name is the whole
        // body and the value is null, which differs from the empty value of "pause=".
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        // The value after '=' ends where the argument does, so it is a C string too.
        const char* value = equals == std::string_view::npos ? nullptr : body.data() + equals + 1;
        for (const shared_option& known : shared_options) {
            if (known.name == name) {
                read_shared(known, value);
                return;
            }
        }
        // The shared options were tried first, so a door's own option of the same name is not
        // reached.
        for (std::size_t i = 0; i < own_.size(); ++i) {
            if (own_[i].name == name) {
                // An option with an optional value takes it only after '=', and may pass on null
                // or an empty string. An empty optional means a reported error; one that holds
                // null means no value was given.
                if (const std::optional<const char*> checked =
                        own_[i].value_optional ? value
                                               : value_of(name, own_[i].takes_value, value)) {
                    // The index refers to the door's own list. A repeated option is added again,
                    // in the order given.
                    call_.own.push_back({i, *checked});
                    instead_of_door_ = instead_of_door_ || own_[i].instead_of_door;
                }
                return;
            }
        }
        fail(joined({"Unknown option ", option_prefix, name, "."}));
    }

    // The value an option takes: after '=' or as the next argument, none for a flag. Nothing
    // when it is wrong.
    std::optional<const char*> value_of(std::string_view name, bool takes_value,
                                        const char* value) {
        if (!takes_value) {
            if (value != nullptr) {
                fail(joined({"The option ", option_prefix, name, " takes no value."}));
                return std::nullopt;
            }
            return nullptr;
        }
        // An argument that looks like an option is not swallowed: "--dropfile --stdio" reports a
        // missing value, and --stdio is still read next. A value that begins with two dashes has
        // to follow '='.
        if (value == nullptr && next_ < argc_ && !is_option(argv_[next_])) {
            value = argv_[next_++];
        }
        if (value == nullptr || *value == '\0') {
            fail(joined({"The option ", option_prefix, name, " needs a value."}));
            return std::nullopt;
        }
        return value;
    }

    void read_shared(const shared_option& known, const char* value) {
        // Pause leaves here because value_of knows only options that need a value and options that
        // refuse one.
        if (known.id == shared::pause) {
            read_pause(value);
            return;
        }
        const std::optional<const char*> checked = value_of(known.name, known.takes_value, value);
        if (!checked) {
            return;
        }
        switch (known.id) {
            case shared::dropfile:
                // The pointer goes into argv and is not a copy of the text. When the option is
                // repeated, the last one counts.
                call_.options.drop_file = *checked;
                break;
            case shared::encoding:
                if (const std::optional<dos::encoding> named = encoding_named(*checked)) {
                    call_.options.encoding = *named;
                } else {
                    fail(joined({"Unknown encoding ", *checked, ": give cp437 or utf-8."}));
                }
                break;
            case shared::socket:
                // Kept apart from the channel, which holds just the last choice, so that --socket
                // with --stdio can be noticed.
                socket_ = true;
                call_.options.channel = caller_channel::socket;
                break;
            case shared::stdio:
                stdio_ = true;
                call_.options.channel = caller_channel::standard;
                break;
            case shared::pause:
                break;
        }
    }

    // Its value only after '=': the argument after --pause is one of the door's own.
    void read_pause(const char* value) {
        // "--pause" alone gives the default, while "--pause=" is an empty value and is refused.
        if (value == nullptr) {
            call_.options.pause_seconds = default_pause_seconds;
        } else if (const std::optional<int> seconds = pause_seconds_in(value)) {
            call_.options.pause_seconds = seconds;
        } else {
            fail(joined({"The option --pause takes a number of seconds from 1 to ",
                         std::to_string(max_pause_seconds), ", not \"", value, "\"."}));
        }
    }

    void fail(std::string line) {
        // Later problems are dropped, so a clash found at the end does not hide an earlier
        // mistake.
        if (call_.problem.empty()) {
            call_.problem = std::move(line);
        }
    }

    int argc_;
    const char* const* argv_;
    const std::vector<own_option>& own_;
    // Starts past the program's name.
    int next_ = 1;
    bool socket_ = false;
    bool stdio_ = false;
    bool instead_of_door_ = false;
    door_command_line call_;
};

// The socket of --socket: DOOR32.SYS line 2, when it names a descriptor. A handle of -1, or
// one of 0 to 2 that is no socket, is how a BBS says the door runs on standard input and
// output (ENiGMA½ writes -1, Synchronet 0 or -1): those stay there.
connection_opening open_named_socket(const drop_file& file, const connection_settings& settings) {
    const int handle = file.kind == drop_file_kind::door32_sys ? file.comm_handle.value_or(-1) : -1;
    // A handle above 2 goes on to open_socket even when it is no socket, so it comes back as a
    // problem and not as a silent change to standard input.
    if (handle < 0 || (handle <= STDERR_FILENO && !is_socket(handle))) {
        connection_opening opening;
        opening.caller = open_standard(settings);
        return opening;
    }
    return open_socket(handle, settings);
}

}  // namespace

door_command_line read_door_options(int argc, const char* const* argv,
                                    const std::vector<own_option>& own) {
    return option_reader(argc, argv, own).read();
}

// The seconds are written out here, while the error text takes its limit from max_pause_seconds,
// so a change to the constants must be carried over by hand.
std::string_view door_options_usage() {
    return "  --dropfile=FILE  the BBS's drop file: DOOR32.SYS, DOOR.SYS or DORINFOn.DEF\n"
           "  --encoding=cp437|utf-8\n"
           "                   the caller's character set, on the screen and in the keys\n"
           "  --socket         the caller is on the socket of DOOR32.SYS line 2\n"
           "  --stdio          the caller is on standard input and output\n"
           "  --pause[=SECONDS]\n"
           "                   hold the last screen for a key, SECONDS (1 to 3600) or 60\n";
}

connection_opening open_caller(const door_options& options, const drop_file& file,
                               connection_settings settings) {
    // Screen and keys get the same encoding. The settings are a copy, so the caller's own stay as
    // they were.
    dos::set_encoding(options.encoding);
    settings.input = options.encoding;
    switch (options.channel) {
        case caller_channel::socket:
            return open_named_socket(file, settings);
        case caller_channel::standard: {
            connection_opening opening;
            opening.caller = open_standard(settings);
            return opening;
        }
        case caller_channel::drop_file:
            break;
    }
    return open_connection(file, settings);
}

}  // namespace xferbar::door
