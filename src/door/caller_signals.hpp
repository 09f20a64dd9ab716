// The signals a door meets while a caller is connected. SIGHUP is the caller hanging up
// and is only noted; SIGPIPE is ignored, so that a closed connection is an EPIPE to be
// reported; SIGTERM, SIGINT and SIGQUIT end the door as they would, but first put the
// terminal's mode and the output descriptor's flags back as they were.
//
// The handlers need what they restore in static storage: a handler gets nothing else. One
// guard at a time.
#pragma once

#include <termios.h>

#include <array>
#include <optional>

#include "platform/signal_handler.hpp"

namespace xferbar::door {

class caller_signals {
  public:
    caller_signals();
    ~caller_signals();
    caller_signals(const caller_signals&) = delete;
    caller_signals& operator=(const caller_signals&) = delete;

    // Whether SIGHUP has come since the guard began.
    static bool hang_up_seen();
    // A descriptor that becomes readable when SIGHUP comes, for a wait to poll beside the
    // caller's, or -1 when no pipe could be made; drain_wake empties it.
    static int wake_fd();
    static void drain_wake();

    // What a fatal signal must put back: the terminal `fd`'s mode, or the flags of `fd`.
    static void restore_terminal_on_exit(int fd, const termios& mode);
    static void restore_flags_on_exit(int fd, int flags);
    static void forget_terminal();
    static void forget_flags();

  private:
    static constexpr std::array<int, 5> signals_ = {SIGHUP, SIGPIPE, SIGTERM, SIGINT, SIGQUIT};
    std::array<std::optional<xferbar::dos::signal_handler>, signals_.size()> handlers_;
};

}  // namespace xferbar::door
