/*
 * Drives a door connection over a pair of sockets: the test plays the caller at one end, and the
 * connection reads and writes at the other. Bytes sent by the test come back as decoded keys, and
 * what the door writes is compared byte for byte as it arrives. The signal handlers and the state
 * behind them are shared by the whole process, so a test holds just one connection at a time. The
 * sockets are declared before the connection, so they outlive it and its destructor can still
 * flush into them.
 */
#include <xferbar/door/connection.hpp>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <string>

#include <xferbar/door/session_clock.hpp>
#include <xferbar/door/terminal.hpp>
#include <xferbar/platform/text_output.hpp>
#include "support/socket_pair.hpp"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using xferbar::door::caller_state;
using xferbar::door::input_status;
using xferbar::door::key_code;

using test_support::socket_pair;

std::unique_ptr<xferbar::door::connection> open_door_end(
    const socket_pair& sockets, const xferbar::door::connection_settings& settings = {}) {
    xferbar::door::connection_opening opening =
        xferbar::door::open_socket(sockets.door(), settings);
    EXPECT_EQ(opening.problem, "");
    // The move is spelled out because a member of a local is not moved by a plain return, and a
    // unique_ptr cannot be copied.
    return std::move(opening.caller);
}

TEST(Connection, KeysFromTheSocketThenTheHangUp) {
    socket_pair sockets;
    const auto caller = open_door_end(sockets);
    // A telnet command of three bytes, then q, the up arrow's escape sequence, and a carriage
    // return with its NUL. The s suffix keeps that NUL in the string; a plain literal would end
    // before it.
    sockets.send("\xFF\xFB\x18q\x1B[A\r\0"s);
    EXPECT_TRUE(caller->read_key(1s).key.is('q'));
    EXPECT_EQ(caller->read_key(1s).key.code, key_code::up);
    EXPECT_EQ(caller->read_key(1s).key.code, key_code::enter);
    // The carriage return and its NUL are one Enter, so nothing is left to read and the wait runs
    // out with the caller still connected.
    EXPECT_EQ(caller->read_key(10ms).status, input_status::timed_out);
    EXPECT_EQ(caller->state_of_caller(), caller_state::connected);
    sockets.close_caller();
    // The second round checks that the hang-up is remembered and not reported just once.
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(caller->read_key(1s).status, input_status::hung_up);
    }
    EXPECT_EQ(caller->state_of_caller(), caller_state::hung_up);
}

TEST(Connection, OutputGoesThroughTheOutputPathToTheSocket) {
    socket_pair sockets;
    const auto caller = open_door_end(sockets);
    xferbar::dos::write("Hello\n");
    xferbar::dos::flush();
    EXPECT_EQ(xferbar::dos::output_error(), 0);
    // The output path has turned the line feed into a carriage return and line feed.
    EXPECT_EQ(sockets.received(), "Hello\r\n");
}

TEST(Connection, ACallerWhoStopsReadingIsStalledNotWaitedOnForEver) {
    socket_pair sockets;
    const int small = 4096;
    // Both ends get small buffers, since the sender's and the receiver's each hold bytes that
    // nobody has read. The 1 MiB page below is far more than they take, so the write has to wait.
    for (const int fd : {sockets.caller(), sockets.door()}) {
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    }
    xferbar::door::connection_settings settings;
    // The limit counts from the last byte that went, so the write gives up about 200 ms after the
    // buffers fill.
    settings.stall_limit = 200ms;
    const auto caller = open_door_end(sockets, settings);
    const std::string page(1 << 20, 'x');
    EXPECT_EQ(caller->write(page.data(), page.size()), ETIMEDOUT);
    EXPECT_EQ(caller->state_of_caller(), caller_state::stalled);
    // Once stalled, nothing more is tried.
    EXPECT_EQ(caller->write("y", 1), ETIMEDOUT);
}

TEST(Connection, WritingToACallerWhoHasGoneIsAHangUp) {
    socket_pair sockets;
    const auto caller = open_door_end(sockets);
    sockets.close_caller();
    // No SIGPIPE ends the test: the error is what comes back.
    EXPECT_EQ(caller->write("x", 1), EPIPE);
    EXPECT_EQ(caller->state_of_caller(), caller_state::hung_up);
}

TEST(Terminal, TheSizeComesFromTheCursorReportAndKeysBeforeItAreKept) {
    socket_pair sockets;
    const auto caller = open_door_end(sockets);
    xferbar::dos::write("before");
    // The answer is sent ahead of the question, with a key in front of it. A report gives the row
    // first, so 50;132 is a height of 50 and a width of 132.
    sockets.send("x\x1B[50;132R");
    const std::optional<xferbar::door::terminal_size> size =
        xferbar::door::query_terminal(*caller, 1s);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 132);
    EXPECT_EQ(size->height, 50);
    // The text written earlier must come before the query, and the cursor is saved and restored
    // around the jump to the far corner.
    EXPECT_EQ(sockets.received(), "before\x1B[s\x1B[999;999H\x1B[6n\x1B[u");
    // The x was set aside while the report was awaited, so it comes from the kept keys without a
    // wait on the socket.
    EXPECT_TRUE(caller->read_key(10ms).key.is('x'));
}

TEST(Terminal, NoAnswerMeansNoAnsi) {
    socket_pair sockets;
    const auto caller = open_door_end(sockets);
    EXPECT_FALSE(xferbar::door::query_terminal(*caller, 50ms));
    sockets.close_caller();
    // A caller who has gone gives the same empty answer as a silent one.
    EXPECT_FALSE(xferbar::door::query_terminal(*caller, 1s));
}

TEST(SessionClock, TheTimeAndTheIdleLimitEndTheWaitForAKey) {
    socket_pair sockets;
    const auto caller = open_door_end(sockets);
    sockets.send("q");

    // No time limit and an idle limit of 0 both mean unlimited, so the wait asked for comes back
    // unchanged.
    xferbar::door::session_clock none(std::nullopt, 0s);
    EXPECT_FALSE(none.time_left());
    EXPECT_FALSE(none.idle_left());
    EXPECT_EQ(none.wait_for(123ms), 123ms);

    // A caller whose time has run out gets no key: the 'q' waits.
    xferbar::door::session_clock over(0, 0s);
    EXPECT_EQ(over.time_left(), 0s);
    EXPECT_EQ(xferbar::door::read_key(*caller, over, 1s).what,
              xferbar::door::session_event::time_up);

    // 30 minutes are 1800 s. The idle limit of 300 s is the nearer end, hence the bound of 300000
    // ms.
    xferbar::door::session_clock thirty(30, 300s);
    EXPECT_LE(thirty.time_left(), std::optional<std::chrono::seconds>(1800s));
    EXPECT_LE(thirty.wait_for(-1ms), 300000ms);
    const xferbar::door::session_input got = xferbar::door::read_key(*caller, thirty, 1s);
    EXPECT_EQ(got.what, xferbar::door::session_event::key);
    EXPECT_TRUE(got.key.is('q'));
}

}  // namespace

namespace {

// A SIGHUP that comes while the door waits for ever for a key ends the wait as a hang-up;
// it is written to a pipe the wait polls, so one that comes just before the wait begins is
// not lost either.
TEST(Connection, AHangUpSignalWakesAWaitForEver) {
    socket_pair sockets;
    // The connection must be open before the timer is set: it installs the SIGHUP handler, and
    // without one the signal would end the test process.
    const auto caller = open_door_end(sockets);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGHUP;
    timer_t timer{};
    ASSERT_EQ(::timer_create(CLOCK_MONOTONIC, &event, &timer), 0);
    itimerspec in_a_moment{};
    // 50 ms in nanoseconds, to give the read below time to begin its wait.
    in_a_moment.it_value.tv_nsec = 50'000'000;
    ASSERT_EQ(::timer_settime(timer, 0, &in_a_moment, nullptr), 0);
    EXPECT_EQ(caller->read_key(-1ms).status, input_status::hung_up);
    ::timer_delete(timer);
    EXPECT_EQ(caller->state_of_caller(), caller_state::hung_up);
}

}  // namespace
