// One signal's handler set for a while: the action before it is put back when it ends. The
// door kit's guards for a caller's connection and the door's wait after its page both set
// theirs so.
#pragma once

#include <signal.h>

namespace xferbar::dos {

class signal_handler {
  public:
    // Sets `handler` (or SIG_IGN) for `signal` with the sigaction flags `flags`, no signal
    // held back while it runs.
    signal_handler(int signal, void (*handler)(int), int flags) : signal_(signal) {
        struct sigaction action {};
        ::sigemptyset(&action.sa_mask);
        action.sa_handler = handler;
        action.sa_flags = flags;
        ::sigaction(signal_, &action, &previous_);
    }
    ~signal_handler() { ::sigaction(signal_, &previous_, nullptr); }
    signal_handler(const signal_handler&) = delete;
    signal_handler& operator=(const signal_handler&) = delete;

  private:
    int signal_;
    struct sigaction previous_ {};
};

}  // namespace xferbar::dos
