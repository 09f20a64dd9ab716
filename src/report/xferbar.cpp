#include "report/xferbar.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/console.hpp"
#include "platform/text_output.hpp"
#include "report/chart_page.hpp"
#include "report/log_scan.hpp"
#include "report/text_report.hpp"

namespace report {
namespace {

constexpr int exit_success = 0;
constexpr int exit_failure = 1;

enum class mode { chart, text, invalid };

mode mode_of(const char* argument) {
    switch (argument[0]) {
        case 'c':
        case 'C':
        case 'm':
        case 'M':
            return mode::chart;
        case 'n':
        case 'N':
            return mode::text;
        default:
            return mode::invalid;
    }
}

// The example line with %g and %u for the mode and the user name, and a bar with a
// corner under each of its three arguments.
void print_usage() {
    dos::write("\nExample usage: C>xferbar %g %u C:\\BBS");
    dos::write("\n                          |  |  | ");
    dos::write("\n                          |  |  \xC0 path to \"files.log\" file");
    dos::write("\n                          |  \xC0 user name");
    dos::write("\n                          \xC0 graphics [c] or [m] or [n]");
}

// A longer argument would have to be cut, counting another user or reading another
// directory's log, so it is refused.
bool fits(std::string_view argument, std::size_t limit, std::string_view what) {
    if (argument.size() <= limit) {
        return true;
    }
    dos::write("The ");
    dos::write(what);
    dos::write(" may have at most ");
    dos::write_number(static_cast<std::int64_t>(limit));
    dos::write(" characters.");
    return false;
}

}  // namespace

int run(int argc, const char* const* argv) {
    if (argc != 4 || mode_of(argv[1]) == mode::invalid) {
        print_usage();
        return exit_failure;
    }
    const std::string_view user_argument = argv[2];
    const std::string_view path_argument = argv[3];
    if (!fits(user_argument, max_user_length, "user name") ||
        !fits(path_argument, max_path_length, "directory")) {
        print_usage();
        return exit_failure;
    }
    std::string user(user_argument);
    const std::string path(path_argument);

    // A directory that cannot be entered leaves the log to be looked for here.
    std::error_code ignored;
    std::filesystem::current_path(path, ignored);

    dos::clrscr();
    std::replace(user.begin(), user.end(), '_', ' ');

    const std::optional<activity> found = search_file(user);
    if (!found) {
        return exit_failure;
    }
    if (mode_of(argv[1]) == mode::text) {
        print_text_report(*found);
    } else {
        draw_chart_page(*found);
    }
    return exit_success;
}

}  // namespace report
