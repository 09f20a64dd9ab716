/*
 * Holds a session to two limits, the end of the caller's time and the longest idle stretch, and
 * applies both around each read of a key. read_key checks them first, waits no longer than
 * wait_for allows, and after a wait without a key checks again to tell which limit, if any, ended
 * it. Only a key restarts the idle count.
 */
#include <xferbar/door/session_clock.hpp>

#include <algorithm>

namespace xferbar::door {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Whole seconds left until `end`, rounded up, never below zero.
seconds left_until(session_clock::clock::time_point end) {
    // With 200 ms left this gives 1 second, so zero shows only once the end is reached.
    const auto left = std::chrono::ceil<seconds>(end - session_clock::clock::now());
    return std::max(left, seconds(0));
}

}  // namespace

session_clock::session_clock(std::optional<int> minutes_left, seconds idle_limit)
    : idle_limit_(idle_limit), last_active_(clock::now()) {
    // No value means no end; a negative one counts as 0, so the time is up at once.
    if (minutes_left) {
        ends_ = last_active_ + std::chrono::minutes(std::max(*minutes_left, 0));
    }
}

std::optional<seconds> session_clock::time_left() const {
    if (!ends_) {
        return std::nullopt;
    }
    return left_until(*ends_);
}

std::optional<seconds> session_clock::idle_left() const {
    // A limit of zero or less turns the idle check off, here and in the other methods.
    if (idle_limit_.count() <= 0) {
        return std::nullopt;
    }
    return left_until(last_active_ + idle_limit_);
}

bool session_clock::time_up() const {
    return ends_ && clock::now() >= *ends_;
}

bool session_clock::idle_too_long() const {
    return idle_limit_.count() > 0 && clock::now() >= last_active_ + idle_limit_;
}

void session_clock::caller_active() {
    last_active_ = clock::now();
}

milliseconds session_clock::wait_for(milliseconds wanted) const {
    const auto until = [](clock::time_point end) {
        // Rounded up so that a wait does not end just before its limit, which read_key would then
        // report as a plain time-out.
        return std::max(std::chrono::ceil<milliseconds>(end - clock::now()), milliseconds(0));
    };
    std::optional<milliseconds> limit;
    if (ends_) {
        limit = until(*ends_);
    }
    if (idle_limit_.count() > 0) {
        const milliseconds idle = until(last_active_ + idle_limit_);
        limit = limit ? std::min(*limit, idle) : idle;
    }
    if (!limit) {
        return wanted;
    }
    // A negative wait has no bound of its own and must not reach min, which would pick it. With
    // 5000 ms wanted, 2000 ms of time and 60000 ms of idling left, the result is 2000.
    return wanted.count() < 0 ? *limit : std::min(wanted, *limit);
}

session_input read_key(connection& caller, session_clock& session, milliseconds timeout) {
    // Checked before the read, so a key already waiting does not get past a limit. Where both have
    // run out, time_up wins.
    if (session.time_up()) {
        return {session_event::time_up, {}};
    }
    if (session.idle_too_long()) {
        return {session_event::idle, {}};
    }
    const input got = caller.read_key(session.wait_for(timeout));
    switch (got.status) {
        case input_status::key:
            session.caller_active();
            return {session_event::key, got.key};
        case input_status::hung_up:
            return {session_event::hung_up, {}};
        case input_status::timed_out:
            break;
    }
    if (session.time_up()) {
        return {session_event::time_up, {}};
    }
    if (session.idle_too_long()) {
        return {session_event::idle, {}};
    }
    return {session_event::timed_out, {}};
}

}  // namespace xferbar::door
