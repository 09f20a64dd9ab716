// A signal's handler set, for good or for a while: the door kit's guards for a caller's
// connection, the door's hang-ups with --pause and the tests' starts with SIGPIPE ignored all
// set theirs so.
#pragma once

#include <signal.h>

namespace xferbar::dos {

// Sets `handler` (or SIG_IGN) for `signal` with the sigaction flags `flags`, no signal held
// back while it runs; the action before it goes to `previous` when that is not nullptr.
inline void set_signal_handler(int signal, void (*handler)(int), int flags,
                               struct sigaction* previous = nullptr) {
    struct sigaction action {};
    ::sigemptyset(&action.sa_mask);
    action.sa_handler = handler;
    action.sa_flags = flags;
    ::sigaction(signal, &action, previous);
}

// One signal's handler set for a while: the action before it is put back when it ends.
class signal_handler {
  public:
    signal_handler(int signal, void (*handler)(int), int flags) : signal_(signal) {
        set_signal_handler(signal_, handler, flags, &previous_);
    }
    ~signal_handler() { ::sigaction(signal_, &previous_, nullptr); }
    signal_handler(const signal_handler&) = delete;
    signal_handler& operator=(const signal_handler&) = delete;

  private:
    int signal_;
    struct sigaction previous_ {};
};

}  // namespace xferbar::dos
