// The door's options, in one table: the command line is read by it (the door kit reads the
// options every door shares, the program the rest), and --help and the manual page are held
// to it by the tests.
#pragma once

#include <array>
#include <string_view>

namespace report {

inline constexpr std::string_view option_prefix = "--";

enum class option {
    dropfile,
    real_name,
    encoding,
    check,
    help,
    version,
    pause,
    socket,
    stdio,
    days,
    since,
    top,
    format
};

struct known_option {
    std::string_view name;  // without the leading "--"
    option id;
    // Whether a value follows, after '=' or as the next argument. The optional values of
    // --pause and --top follow '=' only, so they are read apart.
    bool takes_value;
};

inline constexpr auto options = std::to_array<known_option>({
    {"dropfile", option::dropfile, true},
    {"real-name", option::real_name, false},
    {"encoding", option::encoding, true},
    {"check", option::check, false},
    {"help", option::help, false},
    {"version", option::version, false},
    {"pause", option::pause, false},
    {"socket", option::socket, false},
    {"stdio", option::stdio, false},
    {"days", option::days, true},
    {"since", option::since, true},
    {"top", option::top, false},
    {"format", option::format, true},
});

}  // namespace report
