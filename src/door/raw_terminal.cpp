#include "door/raw_terminal.hpp"

#include <unistd.h>

#include "door/caller_signals.hpp"

namespace xferbar::door {
namespace {

// Without echo or line mode, a byte as soon as it comes; Ctrl-C and Ctrl-S are keys too.
// Output processing stays as the BBS set it.
termios raw_mode(termios mode) {
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

}  // namespace

raw_terminal::raw_terminal(int fd) : fd_(fd) {
    termios mode{};
    if (!::isatty(fd) || ::tcgetattr(fd, &mode) != 0) {
        return;
    }
    saved_ = mode;
    caller_signals::restore_terminal_on_exit(fd, mode);
    const termios raw = raw_mode(mode);
    // TCSANOW: keys the caller typed before the door began stay to be read.
    ::tcsetattr(fd, TCSANOW, &raw);
}

raw_terminal::~raw_terminal() {
    if (saved_) {
        // TCSANOW too: waiting for the output to drain would wait on a stalled caller.
        ::tcsetattr(fd_, TCSANOW, &*saved_);
        caller_signals::forget_terminal();
    }
}

}  // namespace xferbar::door
