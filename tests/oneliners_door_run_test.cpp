// The example door oneliners driven as callers drive it: on a pty and on a socket pair with
// telnet commands, in code page 437 and in UTF-8, from several nodes at once, hung up, left
// idle and out of time. Screens compared byte for byte.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/socket_pair.hpp"
#include "support/spawned_door.hpp"

#ifndef ONELINERS_BINARY
#error "ONELINERS_BINARY must name the built oneliners"
#endif

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using test_support::door_start;
using test_support::read_until;
using test_support::socket_pair;
using test_support::spawned_door;

constexpr auto hang_limit = 15s;
constexpr int door_socket = 5;
const std::string prompt = "\r\nSay something (ESC leaves): ";
const std::string goodbye = "\r\nGoodbye.\r\n\x1B[0m";

std::string door32(const std::string& kind, const std::string& handle, const std::string& alias,
                   const std::string& minutes = "30") {
    return kind + "\r\n" + handle + "\r\n38400\r\nCool BBS\r\n1\r\nJohn Smith\r\n" + alias +
           "\r\n10\r\n" + minutes + "\r\n1\r\n1\r\n";
}

// The screen the door draws for a wall whose last lines are `lines` (as the caller's
// terminal gets them: each line ends in the colour reset and CR LF).
std::string screen(const std::vector<std::string>& lines, const std::string& note = "") {
    std::string drawn = "\x1B[2J\x1B[1;1HThe wall\r\n\r\n";
    for (const std::string& line : lines) {
        drawn += line + "\x1B[0m\r\n";
    }
    return drawn + note + prompt;
}

class wall_setup {
  public:
    explicit wall_setup(const std::string& drop, const std::string& wall = "") {
        dir_.write_file("DOOR32.SYS", drop);
        dir_.write_file("wall.txt", wall);
    }
    door_start start(std::vector<std::string> options) const {
        options.insert(options.begin(), "--dropfile=DOOR32.SYS");
        options.push_back("wall.txt");
        return {ONELINERS_BINARY, options, dir_.path(), std::nullopt, {}};
    }
    std::string wall() const {
        std::ifstream file(dir_.path() / "wall.txt", std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    const std::filesystem::path& path() const { return dir_.path(); }

  private:
    test_support::temp_dir dir_;
};

void send(int fd, const std::string& bytes) {
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

std::string numbered_lines(int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i) {
        lines += "line " + std::to_string(i) + "\n";
    }
    return lines;
}

// A code page 437 caller on a pty: the last 10 lines with their pipe colours, the line
// typed with an edit appended in UTF-8 (0x82 is é), the wall drawn again, ESC to leave.
TEST(OnelinersDoor, OnAPtyTheCallersLineIsAppendedAndTheWallRedrawn) {
    const wall_setup setup(door32("0", "-1", "cool_dude"), numbered_lines(11) + "|12red|07 ok\n");
    test_support::test_pty pty;
    door_start start = setup.start({});
    start.terminal = pty.slave_path;
    spawned_door door(start);
    std::vector<std::string> shown;
    for (int i = 3; i <= 11; ++i) {
        shown.push_back("line " + std::to_string(i));
    }
    shown.push_back("\x1B[0;1;31;40mred\x1B[0;37;40m ok");
    const std::string first = screen(shown);
    EXPECT_EQ(test_support::read_bytes(pty.master, first.size(), hang_limit), first);

    send(pty.master, "Caf\x82!\x7F\r");
    shown.erase(shown.begin());
    shown.push_back("cool_dude: Caf\x82");
    const std::string echo_and_redraw = "Caf\x82!\b \b" + screen(shown);
    EXPECT_EQ(test_support::read_bytes(pty.master, echo_and_redraw.size(), hang_limit),
              echo_and_redraw);
    EXPECT_EQ(setup.wall(), numbered_lines(11) + "|12red|07 ok\ncool_dude: Caf\xC3\xA9\n");

    // Enter on an empty line adds nothing.
    send(pty.master, "\r");
    EXPECT_EQ(test_support::read_bytes(pty.master, screen(shown).size(), hang_limit),
              screen(shown));
    send(pty.master, "\x1B");
    EXPECT_EQ(test_support::read_bytes(pty.master, goodbye.size(), hang_limit), goodbye);
    EXPECT_EQ(door.wait(hang_limit), 0) << door.err();
    EXPECT_EQ(setup.wall(), numbered_lines(11) + "|12red|07 ok\ncool_dude: Caf\xC3\xA9\n");
}

// A UTF-8 caller on a socket: telnet commands are no keys, CR NUL and CR LF are one Enter
// each, and the wall comes back in UTF-8.
TEST(OnelinersDoor, OnASocketInUtf8TelnetCommandsAreNoKeys) {
    const wall_setup setup(door32("2", std::to_string(door_socket), "Zo\xC3\xAB"));
    const socket_pair sockets;
    door_start start = setup.start({"--encoding=utf-8"});
    start.handed_on = {{sockets.door(), door_socket}};
    spawned_door door(start);
    EXPECT_EQ(read_until(sockets.caller(), prompt, hang_limit), screen({}));

    send(sockets.caller(), "\xFF\xFD\x01\xFF\xFB\x03\xE2\x95\x90 h\xC3\xA9\xFF\xFF\r\0"s);
    const std::string first = "Zo\xC3\xAB: \xE2\x95\x90 h\xC3\xA9";
    const std::string after_first = "\xE2\x95\x90 h\xC3\xA9" + screen({first});
    EXPECT_EQ(test_support::read_bytes(sockets.caller(), after_first.size(), hang_limit),
              after_first);
    send(sockets.caller(), "ok\r\n");
    const std::string after_second = "ok" + screen({first, "Zo\xC3\xAB: ok"});
    EXPECT_EQ(test_support::read_bytes(sockets.caller(), after_second.size(), hang_limit),
              after_second);
    EXPECT_EQ(setup.wall(), first + "\n" + "Zo\xC3\xAB: ok\n");

    ::shutdown(sockets.caller(), SHUT_RDWR);
    EXPECT_EQ(door.wait(hang_limit), 2);
    EXPECT_EQ(door.out(), "") << "nothing on standard output";
}

// Reads what each caller has been sent, so that no door stalls on a full socket, until
// `done` holds or the limit passes.
template <typename Done>
void drain_until(const std::vector<std::unique_ptr<socket_pair>>& callers,
                 std::vector<std::string>& seen, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + hang_limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        std::vector<pollfd> wanted;
        for (const auto& caller : callers) {
            wanted.push_back({caller->caller(), POLLIN, 0});
        }
        ::poll(wanted.data(), wanted.size(), 50);
        for (std::size_t i = 0; i < callers.size(); ++i) {
            seen[i] += callers[i]->received();
        }
    }
}

// Four nodes, each typing 25 lines as fast as the socket takes them: every line reaches the
// wall whole, none lost and none mixed with another's.
TEST(OnelinersDoor, SeveralNodesAtOnceLeaveWholeLines) {
    constexpr int nodes = 4;
    constexpr int lines_each = 25;
    const test_support::temp_dir dir;
    dir.write_file("wall.txt", "");
    std::vector<std::unique_ptr<socket_pair>> callers;
    std::vector<std::unique_ptr<spawned_door>> doors;
    for (int node = 1; node <= nodes; ++node) {
        const std::string drop = "DOOR32." + std::to_string(node) + "/DOOR32.SYS";
        std::filesystem::create_directory(dir.path() / ("DOOR32." + std::to_string(node)));
        dir.write_file(drop,
                       door32("2", std::to_string(door_socket), "node" + std::to_string(node)));
        callers.push_back(std::make_unique<socket_pair>());
        door_start start{ONELINERS_BINARY,
                         {"--dropfile=" + drop, "wall.txt"},
                         dir.path(),
                         std::nullopt,
                         {{callers.back()->door(), door_socket}}};
        doors.push_back(std::make_unique<spawned_door>(start));
    }
    for (int node = 0; node < nodes; ++node) {
        std::string keys;
        for (int i = 1; i <= lines_each; ++i) {
            keys += "line " + std::to_string(i) + " of a node typing fast\r";
        }
        send(callers[node]->caller(), keys);
    }
    std::vector<std::string> seen(nodes);
    const auto wall_lines = [&] {
        std::ifstream file(dir.path() / "wall.txt");
        int count = 0;
        for (std::string line; std::getline(file, line);) {
            ++count;
        }
        return count;
    };
    drain_until(callers, seen, [&] { return wall_lines() == nodes * lines_each; });
    for (const auto& caller : callers) {
        send(caller->caller(), "\x1B");
    }
    drain_until(callers, seen, [&] {
        for (const std::string& s : seen) {
            if (s.find("Goodbye.") == std::string::npos) {
                return false;
            }
        }
        return true;
    });
    for (int node = 0; node < nodes; ++node) {
        EXPECT_EQ(doors[node]->wait(hang_limit), 0) << doors[node]->err();
    }
    std::ifstream file(dir.path() / "wall.txt");
    std::vector<int> next(nodes, 1);
    for (std::string line; std::getline(file, line);) {
        const int node = line.size() > 4 ? line[4] - '1' : -1;
        ASSERT_TRUE(node >= 0 && node < nodes) << line;
        EXPECT_EQ(line, "node" + std::to_string(node + 1) + ": line " + std::to_string(next[node]) +
                            " of a node typing fast");
        ++next[node];
    }
    for (int node = 0; node < nodes; ++node) {
        EXPECT_EQ(next[node], lines_each + 1) << "node " << node + 1;
    }
}

TEST(OnelinersDoor, AHangUpEndsItWithStatus2) {
    const wall_setup setup(door32("0", "-1", "cool_dude"));
    test_support::test_pty pty;
    door_start start = setup.start({});
    start.terminal = pty.slave_path;
    spawned_door door(start);
    read_until(pty.master, prompt, hang_limit);
    send(pty.master, "half a li");
    read_until(pty.master, "half a li", hang_limit);
    pty.close_master();
    EXPECT_EQ(door.wait(hang_limit), 2);
    EXPECT_EQ(setup.wall(), "") << "a line without Enter is not kept";
}

// Idle for --idle seconds, or out of the drop file's minutes: status 3. Keys keep a caller
// from being idle.
TEST(OnelinersDoor, AnIdleCallerOrOneOutOfTimeEndsItWithStatus3) {
    const std::string time_up = "\r\nYour time is up.\r\n\x1B[0m";
    {
        const wall_setup setup(door32("0", "-1", "cool_dude", "0"));
        test_support::test_pty pty;
        door_start start = setup.start({});
        start.terminal = pty.slave_path;
        spawned_door door(start);
        EXPECT_EQ(read_until(pty.master, time_up, hang_limit), screen({}) + time_up);
        EXPECT_EQ(door.wait(hang_limit), 3);
    }
    {
        const wall_setup setup(door32("0", "-1", "cool_dude"));
        test_support::test_pty pty;
        door_start start = setup.start({"--idle=2"});
        start.terminal = pty.slave_path;
        spawned_door door(start);
        read_until(pty.master, prompt, hang_limit);
        // A key every half second for three seconds, longer than the idle limit.
        std::string echoed;
        for (int key = 0; key < 6; ++key) {
            send(pty.master, "x");
            echoed += read_until(pty.master, "x", hang_limit);
            ::usleep(500000);
        }
        EXPECT_EQ(echoed, "xxxxxx") << "the caller who typed was not idle";
        EXPECT_EQ(read_until(pty.master, time_up, hang_limit), time_up);
        EXPECT_EQ(door.wait(hang_limit), 3);
    }
}

// A wall that cannot be written (here a directory): the caller is told and goes on.
TEST(OnelinersDoor, AWallThatCannotBeWrittenIsToldAndTheDoorGoesOn) {
    const wall_setup setup(door32("0", "-1", "cool_dude"));
    std::filesystem::create_directory(setup.path() / "wall.d");
    test_support::test_pty pty;
    door_start start = setup.start({});
    start.args.back() = "wall.d";
    start.terminal = pty.slave_path;
    spawned_door door(start);
    read_until(pty.master, prompt, hang_limit);
    send(pty.master, "hi\r");
    const std::string told =
        "hi" + screen({}, "The wall cannot be written to: your line was not kept.\r\n");
    EXPECT_EQ(test_support::read_bytes(pty.master, told.size(), hang_limit), told);
    send(pty.master, "\x1B");
    EXPECT_EQ(test_support::read_bytes(pty.master, goodbye.size(), hang_limit), goodbye);
    EXPECT_EQ(door.wait(hang_limit), 0);
}

TEST(OnelinersDoor, AWrongCallIsToldOnStandardError) {
    const wall_setup setup(door32("0", "-1", "cool_dude"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bogus"}, {"--socket", "--stdio"}, {"--idle=0"}}) {
        spawned_door door(setup.start(args));
        EXPECT_EQ(door.wait(hang_limit), 1);
        EXPECT_NE(door.err().find("usage: oneliners [OPTIONS] WALL_FILE\n"), std::string::npos)
            << door.err();
        EXPECT_EQ(door.out(), "");
    }
}

}  // namespace
