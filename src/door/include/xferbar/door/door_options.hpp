// The options every door shares, read from the command line with one set of messages:
//
//   --dropfile=FILE   the BBS's drop file (DOOR32.SYS, DOOR.SYS, DORINFOn.DEF)
//   --encoding=cp437|utf-8
//                     the caller's character set, for the screen and the keys alike
//   --socket          the caller is the socket of DOOR32.SYS line 2
//   --stdio           the caller is on standard input and output
//   --pause[=SECONDS] hold the last screen for a key, SECONDS or 60
//
// --socket needs --dropfile and cannot go with --stdio. A door adds options of its own
// beside them. Only an argument that begins with "--" is an option ("--" alone too, an
// unknown one); the first one that does not ends them. A value follows '=' or is the next
// argument (--dropfile FILE), except --pause's, which follows '=' only, so that the argument
// after it stays an argument.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <xferbar/door/connection.hpp>
#include <xferbar/door/drop_file.hpp>
#include <xferbar/platform/encoding.hpp>

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::door {

// Where the caller is, as the options choose.
enum class caller_channel {
    // As the drop file says (open_connection): its telnet socket, or standard input and
    // output.
    drop_file,
    // --socket: the descriptor of DOOR32.SYS line 2, whatever line 1 says and whether or
    // not standard input is a terminal, as long as it is a connected socket of this process
    // (WWIV writes comm type 0 with its socket, and may run its server from a terminal).
    socket,
    // --stdio: standard input and output, whatever the drop file names (Magicka with
    // stdio = true names its socket but pumps it to the door's pty itself).
    standard,
};

struct door_options {
    // --dropfile's file, or nullptr.
    const char* drop_file = nullptr;
    dos::encoding encoding = dos::encoding::cp437;
    caller_channel channel = caller_channel::drop_file;
    // --pause[=SECONDS]: how long to hold the screen for a key, or nothing.
    std::optional<int> pause_seconds;
};

// An option of the door's own, by its name without the leading "--".
struct own_option {
    std::string_view name;
    bool takes_value = false;
    // An option such as --help or --version that does something else instead of the door:
    // when it is given, what the shared options need of one another is not asked.
    bool instead_of_door = false;
    // A value only after '=', which may be left out, as --pause=SECONDS: the argument after
    // the option is never taken for it (given_option::value is nullptr without one).
    bool value_optional = false;
};

// One of the door's own options as the command line gives it.
struct given_option {
    std::size_t index = 0;        // into the list of own options
    const char* value = nullptr;  // its value, or nullptr for one that takes none
};

struct door_command_line {
    door_options options;
    // The door's own options, in the order given.
    std::vector<given_option> own;
    // The index in argv of the first argument after the options (argc when there is none).
    int first_argument = 1;
    // The line that says what is wrong, such as "Unknown option --x."; empty when nothing
    // is. The options read before the wrong one are set, so that the message can be shown
    // in the encoding asked for.
    std::string problem;

    bool ok() const { return problem.empty(); }
};

// --pause alone waits this long; --pause=SECONDS takes 1 to the most.
inline constexpr int default_pause_seconds = 60;
inline constexpr int max_pause_seconds = 3600;

// Reads the options in argv[1] to argv[argc - 1], the shared ones and the door's `own`.
door_command_line read_door_options(int argc, const char* const* argv,
                                    const std::vector<own_option>& own = {});

// The usage of the shared options, one per line, two spaces in, for a door's usage text.
std::string_view door_options_usage();

// Sets the output path's encoding to the one asked for and opens the caller's connection
// where the options put it, with the keys read in that encoding too. `settings.input` is
// replaced by the encoding of the options.
connection_opening open_caller(const door_options& options, const drop_file& file,
                               connection_settings settings = {});

}  // namespace xferbar::door

#pragma GCC visibility pop
