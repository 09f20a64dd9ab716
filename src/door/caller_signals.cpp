#include "door/caller_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace xferbar::door {
namespace {

// What the handlers restore; written only while the signals they guard are blocked.
struct restore_state {
    volatile sig_atomic_t hang_up = 0;
    volatile sig_atomic_t terminal_fd = -1;
    termios terminal_mode{};
    volatile sig_atomic_t flags_fd = -1;
    volatile sig_atomic_t flags = 0;
    // The pipe a hang-up is written to, so that a wait that began just after the door
    // looked for one still wakes: its read end is among what the wait polls.
    volatile sig_atomic_t wake_read = -1;
    volatile sig_atomic_t wake_write = -1;
};
restore_state restore;

void note_hang_up(int) {
    const int saved_errno = errno;
    restore.hang_up = 1;
    if (restore.wake_write >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(restore.wake_write, &byte, 1);
    }
    errno = saved_errno;
}

void close_wake_pipe() {
    for (volatile sig_atomic_t* end : {&restore.wake_read, &restore.wake_write}) {
        if (*end >= 0) {
            ::close(*end);
            *end = -1;
        }
    }
}

// Puts back what the door changed, then lets the signal end the process as it would have.
void end_door(int signal) {
    if (restore.terminal_fd >= 0) {
        ::tcsetattr(restore.terminal_fd, TCSANOW, &restore.terminal_mode);
    }
    if (restore.flags_fd >= 0) {
        ::fcntl(restore.flags_fd, F_SETFL, restore.flags);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Runs `change` with the guarded signals held back, so that no handler sees half of it.
template <typename Change>
void with_signals_blocked(Change change) {
    sigset_t all;
    sigset_t before;
    ::sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &before);
    change();
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

using signal_function = void (*)(int);

signal_function handler_for(int signal) {
    switch (signal) {
        case SIGHUP:
            return note_hang_up;
        case SIGPIPE:
            return SIG_IGN;
        default:
            return end_door;
    }
}

}  // namespace

caller_signals::caller_signals() {
    restore.hang_up = 0;
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) == 0) {
        restore.wake_read = ends[0];
        restore.wake_write = ends[1];
    }
    for (std::size_t i = 0; i < signals_.size(); ++i) {
        // No SA_RESTART: a wait for the caller must wake to see the hang-up.
        handlers_[i].emplace(signals_[i], handler_for(signals_[i]), 0);
    }
}

caller_signals::~caller_signals() {
    // The handlers go before the pipe they write to.
    for (std::optional<xferbar::dos::signal_handler>& handler : handlers_) {
        handler.reset();
    }
    close_wake_pipe();
}

int caller_signals::wake_fd() {
    return restore.wake_read;
}

void caller_signals::drain_wake() {
    std::array<char, 64> bytes{};
    while (restore.wake_read >= 0 && ::read(restore.wake_read, bytes.data(), bytes.size()) > 0) {
    }
}

bool caller_signals::hang_up_seen() {
    return restore.hang_up != 0;
}

void caller_signals::restore_terminal_on_exit(int fd, const termios& mode) {
    with_signals_blocked([&] {
        restore.terminal_mode = mode;
        restore.terminal_fd = fd;
    });
}

void caller_signals::restore_flags_on_exit(int fd, int flags) {
    with_signals_blocked([&] {
        restore.flags = flags;
        restore.flags_fd = fd;
    });
}

void caller_signals::forget_terminal() {
    restore.terminal_fd = -1;
}

void caller_signals::forget_flags() {
    restore.flags_fd = -1;
}

}  // namespace xferbar::door
