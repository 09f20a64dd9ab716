// The built program holding its page for the caller's key (--pause) on a pty, and writing
// its page to the socket a DOOR32.SYS names (--socket), as Talisman, Magicka and WWIV's
// socket mode run it. Whole outputs compared byte for byte.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "support/program_paths.hpp"
#include "support/report_bytes.hpp"
#include "support/run_program.hpp"
#include "support/socket_pair.hpp"
#include "support/spawned_door.hpp"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using test_support::door_start;
using test_support::spawned_door;
using test_support::temp_dir;

// Longer than any wait the door makes of its own accord: a door still running then hangs.
constexpr auto hang_limit = 15s;

const std::string log = "930701 John Smith      U/L A.ZIP\r\n930702 Mary Jones      D/L B.ZIP\r\n";
const std::string report = test_support::text_report(2, 1, 1, 1, 0, 1, "07/01/93", "07/02/93");
const std::string usage = test_support::usage_text;

std::string door32(const std::string& kind, const std::string& handle) {
    return kind + "\r\n" + handle +
           "\r\n38400\r\nCool BBS\r\n1\r\nJohn Smith\r\nJohn Smith\r\n10\r\n30\r\n1\r\n1\r\n";
}

class door_dir {
  public:
    door_dir() { dir_.write_file("files.log", log); }
    void drop(const std::string& bytes) const { dir_.write_file("DOOR32.SYS", bytes); }
    door_start start(const std::vector<std::string>& args) const {
        return {test_support::xferbar_binary, args, dir_.path(), std::nullopt, {}};
    }

  private:
    temp_dir dir_;
};

bool in_line_mode(int terminal) {
    termios mode{};
    return ::tcgetattr(terminal, &mode) == 0 && (mode.c_lflag & ICANON) != 0 &&
           (mode.c_lflag & ECHO) != 0;
}

// The caller at the pty's master: they see the page, and then do what `then` does.
TEST(Pause, OnAPtyAKeyAHangUpOrTheTimeEndsIt) {
    // The BBS's SIGHUP may come the moment the page has arrived, before the wait has begun.
    enum class caller_does { presses_a_key, hangs_up, hangs_up_at_once, waits };
    for (const caller_does does : {caller_does::presses_a_key, caller_does::hangs_up,
                                   caller_does::hangs_up_at_once, caller_does::waits}) {
        const door_dir dir;
        test_support::test_pty pty;
        ASSERT_TRUE(in_line_mode(pty.slave));
        door_start start = dir.start(
            {does == caller_does::waits ? "--pause=1" : "--pause", "n", "John_Smith", "."});
        start.terminal = pty.slave_path;
        spawned_door door(start);
        EXPECT_EQ(test_support::read_bytes(pty.master, report.size(), hang_limit), report);
        if (does == caller_does::presses_a_key) {
            // Wait until the door reads without line mode, or the key would sit in a line.
            for (int tries = 0; tries < 500 && in_line_mode(pty.slave); ++tries) {
                ::usleep(2000);
            }
            ASSERT_EQ(::write(pty.master, "x", 1), 1);
        } else if (does == caller_does::hangs_up) {
            pty.close_master();
        } else if (does == caller_does::hangs_up_at_once) {
            ::kill(door.pid(), SIGHUP);
            pty.close_master();
        }
        EXPECT_EQ(door.wait(hang_limit), 0) << static_cast<int>(does) << " " << door.err();
        EXPECT_EQ(door.err(), "");
        if (does != caller_does::hangs_up && does != caller_does::hangs_up_at_once) {
            EXPECT_TRUE(in_line_mode(pty.slave)) << "the terminal was left without line mode";
            EXPECT_EQ(test_support::read_bytes(pty.master, 1, 100ms), "") << "no echo, no more";
        }
    }
}

TEST(Pause, SigtermWhileWaitingPutsTheTerminalBack) {
    const door_dir dir;
    test_support::test_pty pty;
    door_start start = dir.start({"--pause=30", "n", "John_Smith", "."});
    start.terminal = pty.slave_path;
    spawned_door door(start);
    EXPECT_EQ(test_support::read_bytes(pty.master, report.size(), hang_limit), report);
    for (int tries = 0; tries < 500 && in_line_mode(pty.slave); ++tries) {
        ::usleep(2000);
    }
    ::kill(door.pid(), SIGTERM);
    EXPECT_EQ(door.wait(hang_limit), -1);
    EXPECT_EQ(door.signal(), SIGTERM);
    EXPECT_TRUE(in_line_mode(pty.slave));
}

// An error the caller is shown is held as the page is: the BBS's menu would wipe it at once.
TEST(Pause, AnErrorShownToTheCallerIsHeldForTheirKey) {
    struct example {
        std::vector<std::string> args;
        std::string shown;
    };
    const std::vector<example> examples = {
        {{"--pause", "n", "John_Smith", "no-such-dir"},
         test_support::clear_screen + "\r\nCan't open files.log\r\n"},
        {{"--pause", "--dropfile=NONE.SYS", "."},
         "Can't read NONE.SYS: it is not a DOOR32.SYS, DOOR.SYS or DORINFOn.DEF drop file\r\n"},
        {{"--pause", "--bogus", "n", "J", "."}, "Unknown option --bogus." + usage},
    };
    for (const example& e : examples) {
        const door_dir dir;
        temp_dir empty;
        test_support::test_pty pty;
        door_start start = dir.start(e.args);
        if (e.args.back() == "no-such-dir") {
            start.cwd = empty.path();
        }
        start.terminal = pty.slave_path;
        spawned_door door(start);
        EXPECT_EQ(test_support::read_bytes(pty.master, e.shown.size(), hang_limit), e.shown);
        for (int tries = 0; tries < 500 && in_line_mode(pty.slave); ++tries) {
            ::usleep(2000);
        }
        EXPECT_FALSE(in_line_mode(pty.slave)) << "the door waits for the caller's key";
        ASSERT_EQ(::write(pty.master, "x", 1), 1);
        EXPECT_EQ(door.wait(hang_limit), 1) << door.err();
    }
}

TEST(Pause, WithoutAPauseNothingChanges) {
    const door_dir dir;
    spawned_door door(dir.start({"n", "John_Smith", "."}));
    EXPECT_EQ(door.wait(hang_limit), 0);
    EXPECT_EQ(door.out(), report);
}

using test_support::socket_pair;

// The door's end of the socket pair is handed on as this descriptor, which the drop file
// names; the test is the caller at the other end.
constexpr int door_socket = 5;

// Comm type 2 as Magicka and Talisman write it, 0 with the socket as WWIV does on Unix; and
// the socket as standard input, descriptor 0, as a BBS that redirects a door's input to it
// may name it.
TEST(Socket, ThePageGoesToTheSocketAndTheKeyComesFromIt) {
    struct example {
        std::string kind;
        int handle;
        bool pause;
    };
    for (const example& e : std::vector<example>{{"2", door_socket, false},
                                                 {"2", door_socket, true},
                                                 {"0", door_socket, true},
                                                 {"2", 0, true}}) {
        const auto& [kind, handle, pause] = e;
        const door_dir dir;
        dir.drop(door32(kind, std::to_string(handle)));
        const socket_pair sockets;
        std::vector<std::string> args = {"--socket", "--dropfile=DOOR32.SYS", "n", "."};
        if (pause) {
            args.insert(args.begin(), "--pause=30");
        }
        door_start start = dir.start(args);
        start.handed_on = {{sockets.door(), handle}};
        spawned_door door(start);
        EXPECT_EQ(test_support::read_bytes(sockets.caller(), report.size(), hang_limit), report);
        if (pause) {
            // Telnet negotiation before the key: none of it is the key, the 'x' is.
            const std::string keys = "\xFF\xFB\x01\xFF\xFA\x18\x00xterm\xFF\xF0x"s;
            ASSERT_EQ(::write(sockets.caller(), keys.data(), keys.size()),
                      static_cast<ssize_t>(keys.size()));
        }
        EXPECT_EQ(door.wait(hang_limit), 0) << door.err();
        EXPECT_EQ(door.out(), "") << "nothing on standard output";
        EXPECT_EQ(door.err(), "");
    }
}

TEST(Socket, APauseEndsWhenTheCallerHangsUp) {
    const door_dir dir;
    dir.drop(door32("2", std::to_string(door_socket)));
    socket_pair sockets;
    door_start start = dir.start({"--socket", "--pause", "--dropfile=DOOR32.SYS", "n", "."});
    start.handed_on = {{sockets.door(), door_socket}};
    spawned_door door(start);
    EXPECT_EQ(test_support::read_bytes(sockets.caller(), report.size(), hang_limit), report);
    ::shutdown(sockets.caller(), SHUT_RDWR);
    EXPECT_EQ(door.wait(hang_limit), 0);
}

// WWIV's hand-over, from a wwivd started on a terminal: comm type 0, the socket on line 2
// and a terminal on standard input. --socket takes the socket; nothing reaches the terminal.
TEST(Socket, WwivsSocketIsTheCallersThoughATerminalIsOnStandardInput) {
    const door_dir dir;
    dir.drop(door32("0", std::to_string(door_socket)));
    const socket_pair sockets;
    test_support::test_pty pty;
    door_start start = dir.start({"--socket", "--pause=30", "--dropfile=DOOR32.SYS", "n", "."});
    start.terminal = pty.slave_path;
    start.handed_on = {{sockets.door(), door_socket}};
    spawned_door door(start);
    EXPECT_EQ(test_support::read_bytes(sockets.caller(), report.size(), hang_limit), report);
    sockets.send("x");
    EXPECT_EQ(door.wait(hang_limit), 0) << door.err();
    EXPECT_EQ(test_support::read_bytes(pty.master, 1, 100ms), "") << "written to the terminal";
}

// Magicka with stdio = true: DOOR32.SYS names the socket, which Magicka reads itself and
// pumps through the door's pty. --stdio keeps the door on the pty, the socket untouched.
TEST(Socket, WithStdioTheNamedSocketIsLeftAlone) {
    const door_dir dir;
    dir.drop(door32("2", std::to_string(door_socket)));
    const socket_pair sockets;
    test_support::test_pty pty;
    door_start start = dir.start({"--stdio", "--pause=30", "--dropfile=DOOR32.SYS", "n", "."});
    start.terminal = pty.slave_path;
    start.handed_on = {{sockets.door(), door_socket}};
    spawned_door door(start);
    EXPECT_EQ(test_support::read_bytes(pty.master, report.size(), hang_limit), report);
    for (int tries = 0; tries < 500 && in_line_mode(pty.slave); ++tries) {
        ::usleep(2000);
    }
    ASSERT_EQ(::write(pty.master, "x", 1), 1);
    EXPECT_EQ(door.wait(hang_limit), 0) << door.err();
    EXPECT_EQ(sockets.received(), "") << "written to the socket";
}

// Handle -1 with telnet (ENiGMA½ for a door on a pty) and a local caller: standard output.
TEST(Socket, ADropFileWithoutASocketMeansStandardOutput) {
    for (const auto& [kind, handle] :
         std::vector<std::pair<std::string, std::string>>{{"2", "-1"}, {"0", "0"}, {"0", "-1"}}) {
        const door_dir dir;
        dir.drop(door32(kind, handle));
        spawned_door door(dir.start({"--socket", "--dropfile=DOOR32.SYS", "n", "."}));
        EXPECT_EQ(door.wait(hang_limit), 0) << kind << " " << handle;
        EXPECT_EQ(door.out(), report) << kind << " " << handle;
    }
}

// The door writes nothing to a descriptor that is no connected socket of its own.
TEST(Socket, ADescriptorThatIsNoConnectedSocketIsRefused) {
    std::array<int, 2> pipe_ends{};
    ASSERT_EQ(::pipe2(pipe_ends.data(), O_CLOEXEC), 0);
    const int unconnected = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    struct example {
        int handed;  // -1: nothing handed on
        std::string line;
    };
    const std::vector<example> examples = {
        {-1, "xferbar: --socket: descriptor 5 is not open\n"},
        {pipe_ends[1], "xferbar: --socket: descriptor 5 is not a socket\n"},
        {unconnected, "xferbar: --socket: descriptor 5 is not a connected stream socket\n"},
    };
    for (const example& e : examples) {
        const door_dir dir;
        dir.drop(door32("2", std::to_string(door_socket)));
        door_start start = dir.start({"--socket", "--dropfile=DOOR32.SYS", "n", "."});
        if (e.handed >= 0) {
            start.handed_on = {{e.handed, door_socket}};
        }
        spawned_door door(start);
        EXPECT_EQ(door.wait(hang_limit), 1);
        EXPECT_EQ(door.err(), e.line);
        EXPECT_EQ(door.out(), "");
    }
    ::close(pipe_ends[1]);
    EXPECT_EQ(test_support::read_bytes(pipe_ends[0], 1, 100ms), "") << "written to the pipe";
    ::close(pipe_ends[0]);
    ::close(unconnected);
}

}  // namespace
