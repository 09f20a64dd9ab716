// The time the caller has: the minutes the drop file gives, and an idle limit, both
// visible to the door so that it can show them and end in time.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <chrono>
#include <optional>

#include <xferbar/door/connection.hpp>

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::door {

class session_clock {
  public:
    using clock = std::chrono::steady_clock;

    // From now: `minutes_left` (drop_file::minutes_left; nothing for no limit) and the
    // longest the caller may be idle (zero or less for no limit).
    session_clock(std::optional<int> minutes_left, std::chrono::seconds idle_limit);

    // What is left of the caller's time, never below zero; nothing without a limit.
    std::optional<std::chrono::seconds> time_left() const;
    // What is left before the caller counts as idle; nothing without an idle limit.
    std::optional<std::chrono::seconds> idle_left() const;

    bool time_up() const;
    bool idle_too_long() const;

    // The caller did something: the idle time starts again.
    void caller_active();

    // The longest a wait for a key may last: `wanted` (negative: for ever) cut to the time
    // and the idle time left.
    std::chrono::milliseconds wait_for(std::chrono::milliseconds wanted) const;

  private:
    std::optional<clock::time_point> ends_;
    std::chrono::seconds idle_limit_;
    clock::time_point last_active_;
};

enum class session_event {
    key,
    timed_out,  // no key within the time asked for
    hung_up,
    time_up,  // the caller's time has run out
    idle,     // the caller did nothing for the idle limit
};

struct session_input {
    session_event what = session_event::timed_out;
    struct key key;
};

// connection::read_key within the session's limits; a key counts as the caller's activity.
session_input read_key(connection& caller, session_clock& session,
                       std::chrono::milliseconds timeout);

}  // namespace xferbar::door

#pragma GCC visibility pop
