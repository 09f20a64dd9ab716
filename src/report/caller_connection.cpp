#include "report/caller_connection.hpp"

#include <signal.h>

#include <chrono>

#include <xferbar/door/door_options.hpp>
#include "platform/signal_handler.hpp"

namespace report {
namespace {

// A hang-up that came before the wait's own guard of the caller was in place, which the wait
// could not see: a terminal hung up then may read as one with no key for ever.
volatile sig_atomic_t hung_up_before_the_wait = 0;

void note_hang_up(int) {
    hung_up_before_the_wait = 1;
}

}  // namespace

void note_hang_ups_to_the_end() {
    // The page's writes go on where the signal finds them.
    xferbar::dos::set_signal_handler(SIGHUP, note_hang_up, SA_RESTART);
}

socket_opening open_named_socket(const xferbar::door::drop_file& file) {
    socket_opening opening;
    xferbar::door::door_options options;
    options.channel = xferbar::door::caller_channel::socket;
    options.encoding = xferbar::dos::output_encoding();
    xferbar::door::connection_opening named = xferbar::door::open_caller(options, file);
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
    // From here the caller's connection notes a hang-up itself, so one noted before ends the
    // wait at once.
    if (hung_up_before_the_wait != 0) {
        return;
    }
    // Any key ends the wait, and so does a hang-up: the page was written all the same.
    [[maybe_unused]] const xferbar::door::input key =
        caller->read_key(std::chrono::seconds(seconds));
}

}  // namespace report
