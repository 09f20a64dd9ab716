/*
 * Prints the counts of a finished scan line by line, the whole log's before the user's, and then
 * the period they cover.
 */
#include "report/text_report.hpp"

#include <cstdint>
#include <string_view>

#include <xferbar/platform/text_output.hpp>

namespace report {
namespace {

// `after` holds the newlines, so the call sets the spacing: two after "Total Uploads" leave a
// blank line between the groups.
void print_count(std::string_view label, std::int64_t count, std::string_view after) {
    xferbar::dos::write(label);
    xferbar::dos::write_number(count);
    xferbar::dos::write(after);
}

}  // namespace

void print_period(const activity& found) {
    xferbar::dos::write("\nFor period beginning ");
    xferbar::dos::write(shown(found.start_date));
    xferbar::dos::write(", and ending ");
    xferbar::dos::write(shown(found.end_date));
    xferbar::dos::write("\n");
}

void print_text_report(const activity& found) {
    print_count("Total Transfers = ", found.total, "\n");
    print_count("Total Downloads = ", found.downloaded, "\n");
    print_count("Total Uploads   = ", found.uploaded, "\n\n");
    print_count("Your Transfers = ", found.user_total, "\n");
    print_count("Your Downloads = ", found.user_downloaded, "\n");
    print_count("Your Uploads   = ", found.user_uploaded, "\n");
    // The period begins with its own newline, which leaves a blank line after the last count.
    print_period(found);
}

}  // namespace report
