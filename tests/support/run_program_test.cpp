// The runner that starts the built programs: what a started program finds (signals, its
// standard output) and how a run that does not end is stopped. Each case starts the test
// program again, so it runs the same way under an emulator.
#include "support/run_program.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "support/child_body.hpp"
#include "support/waiting_thread.hpp"

namespace {

using test_support::output_to;

// Writes to standard error, which is a pipe whatever happens to standard output, how the
// program finds SIGPIPE and whether it starts with any signal blocked.
const test_support::child_body report_signals("report_signals", [] {
    struct sigaction pipe_action {};
    sigaction(SIGPIPE, nullptr, &pipe_action);
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    std::fprintf(stderr, "SIGPIPE %s, SIGUSR1 %s",
                 pipe_action.sa_handler == SIG_IGN ? "ignored" : "default",
                 sigismember(&blocked, SIGUSR1) == 1 ? "blocked" : "not blocked");
});

const test_support::child_body never_ends("never_ends", [] {
    for (;;) {
        pause();
    }
});

const test_support::child_body exits_with_3("exits_with_3", [] {
    std::fputs("out", stdout);
    std::exit(3);
});

// Ignores SIGPIPE and blocks SIGUSR1 in the test program while it lasts, as a BBS or a shell
// may have left them for the tests.
class unusual_signals {
  public:
    unusual_signals() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &pipe_before_);
        sigset_t usr1;
        sigemptyset(&usr1);
        sigaddset(&usr1, SIGUSR1);
        sigprocmask(SIG_BLOCK, &usr1, &mask_before_);
    }
    ~unusual_signals() {
        sigaction(SIGPIPE, &pipe_before_, nullptr);
        sigprocmask(SIG_SETMASK, &mask_before_, nullptr);
    }
    unusual_signals(const unusual_signals&) = delete;
    unusual_signals& operator=(const unusual_signals&) = delete;

  private:
    struct sigaction pipe_before_ {};
    sigset_t mask_before_{};
};

bool sigpipe_ignored_here() {
    struct sigaction action {};
    sigaction(SIGPIPE, nullptr, &action);
    return action.sa_handler == SIG_IGN;
}

TEST(RunProgram, AProgramStartsWithDefaultSignalsUnlessItsReaderIsGone) {
    struct signals_case {
        output_to output;
        bool unusual_here;
        const char* expected;
    };
    const signals_case cases[] = {
        {output_to::pipe, false, "SIGPIPE default, SIGUSR1 not blocked"},
        {output_to::pipe, true, "SIGPIPE default, SIGUSR1 not blocked"},
        {output_to::full_device, true, "SIGPIPE default, SIGUSR1 not blocked"},
        {output_to::closed, true, "SIGPIPE default, SIGUSR1 not blocked"},
        {output_to::slow_nonblocking_reader, true, "SIGPIPE default, SIGUSR1 not blocked"},
        // As some BBSes start doors: the write to the gone reader fails with EPIPE instead.
        {output_to::gone_reader, false, "SIGPIPE ignored, SIGUSR1 not blocked"},
        {output_to::gone_reader, true, "SIGPIPE ignored, SIGUSR1 not blocked"},
    };
    for (const signals_case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.output));
        SCOPED_TRACE(c.unusual_here ? "unusual signals in the test program" : "default signals");
        test_support::run_result run;
        if (c.unusual_here) {
            const unusual_signals unusual;
            run = report_signals.run(c.output);
            EXPECT_TRUE(sigpipe_ignored_here());
        } else {
            run = report_signals.run(c.output);
            // Ignoring SIGPIPE for a gone reader's start stays with that start.
            EXPECT_FALSE(sigpipe_ignored_here());
        }
        EXPECT_EQ(run.err, c.expected);
        EXPECT_EQ(run.status, 0);
    }
}

TEST(RunProgram, ARunThatDoesNotEndIsKilledAtItsLimit) {
    const test_support::run_result run = never_ends.run(output_to::pipe, std::chrono::seconds(1));
    EXPECT_EQ(run.status, -1);
}

TEST(RunProgram, TheExitStatusAndOutputComeBack) {
    const test_support::run_result run = exits_with_3.run();
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "out");
}

// A start while a second thread runs would hang or crash under some emulators, so every
// way of starting a process refuses it, here as natively.
TEST(RunProgram, NoProcessStartsWhileAnotherThreadRuns) {
    std::string refused;
    {
        const test_support::waiting_thread other;
        try {
            exits_with_3.run();
        } catch (const std::logic_error& error) {
            refused = error.what();
        }
    }
    EXPECT_NE(refused.find("threads"), std::string::npos) << refused;
    // With the thread gone, starting works again.
    EXPECT_EQ(exits_with_3.run().status, 3);
}

}  // namespace
