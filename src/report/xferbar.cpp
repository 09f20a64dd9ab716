#include "report/xferbar.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <xferbar/platform/console.hpp>
#include <xferbar/platform/text_output.hpp>
#include "report/chart_page.hpp"
#include "report/enter_directory.hpp"
#include "report/log_file.hpp"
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
    xferbar::dos::write("\nExample usage: C>xferbar %g %u C:\\BBS");
    xferbar::dos::write("\n                          |  |  | ");
    xferbar::dos::write("\n                          |  |  \xC0 path to \"files.log\" file");
    xferbar::dos::write("\n                          |  \xC0 user name");
    xferbar::dos::write("\n                          \xC0 graphics [c] or [m] or [n]");
}

// A longer name would have to be cut, counting another user's transfers, so it is refused.
bool user_fits(std::string_view user) {
    if (user.size() <= max_user_length) {
        return true;
    }
    xferbar::dos::write("The user name may have at most ");
    xferbar::dos::write_number(static_cast<std::int64_t>(max_user_length));
    xferbar::dos::write(" characters.");
    return false;
}

}  // namespace

int run(int argc, const char* const* argv) {
    if (argc != 4 || mode_of(argv[1]) == mode::invalid) {
        print_usage();
        return exit_failure;
    }
    std::string user(argv[2]);
    const char* const path = argv[3];
    if (!user_fits(user)) {
        print_usage();
        return exit_failure;
    }

    // A directory that cannot be entered leaves the log to be looked for here.
    [[maybe_unused]] const bool entered = enter_directory(path);

    xferbar::dos::clrscr();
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
