#include "report/caller_connection.hpp"

#include <chrono>

namespace report {

socket_opening open_named_socket(const xferbar::door::drop_file& file) {
    socket_opening opening;
    xferbar::door::connection_opening named = xferbar::door::open_connection(file);
    if (!named.problem.empty()) {
        opening.problem = "--socket: " + named.problem;
    } else if (named.caller->on_socket()) {
        opening.caller = std::move(named.caller);
    }
    return opening;
}

void hold_page(xferbar::door::connection* caller, int seconds) {
    std::unique_ptr<xferbar::door::connection> standard;
    if (caller == nullptr) {
        standard = xferbar::door::open_standard();
        caller = standard.get();
    }
    // Any key ends the wait, and so does a hang-up: the page was written all the same.
    [[maybe_unused]] const xferbar::door::input key =
        caller->read_key(std::chrono::seconds(seconds));
}

}  // namespace report
