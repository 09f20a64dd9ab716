// What the program says about its own use: the usage text of a wrong call, --help and
// --version.
#pragma once

#include <string_view>

namespace report {

// The example line with %g and %u for the mode and the user name, and a bar with a
// corner under each of its three arguments; no newline after it.
void print_usage();

// What the program does, its three forms and every option: the text of --help, which
// print_help writes.
std::string_view help_text();
void print_help();

// "xferbar VERSION".
void print_version();

}  // namespace report
