// The example door menu_door driven as a caller drives it: on a pty and on a socket pair,
// with telnet commands among the keys, a caller who hangs up and one who stops reading.
#include <fcntl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/socket_pair.hpp"
#include "support/spawned_door.hpp"

#ifndef MENU_DOOR_BINARY
#error "MENU_DOOR_BINARY must name the built menu_door"
#endif

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using test_support::door_start;
using test_support::read_until;
using test_support::spawned_door;

constexpr auto hang_limit = 15s;
constexpr int door_socket = 5;

std::string door32(const std::string& kind, const std::string& handle) {
    return kind + "\r\n" + handle +
           "\r\n38400\r\nCool BBS\r\n1\r\nJohn Smith\r\ncool_dude   \r\n10\r\n30\r\n1\r\n1\r\n";
}

// The attribute sequences of the screen library's set_attr: the colour with the background
// set before, then the new background. `before` is 40 (black) or 47 (the highlight's grey).
std::string plain(int before) {
    return "\x1B[0;" + std::to_string(before) + ";37m\x1B[40m";
}
const std::string highlighted = "\x1B[0;40;30m\x1B[47m";
const std::string bright_after_highlight = "\x1B[0;1;47;36m\x1B[40m";
const std::string help_line = "Up and Down move, Enter chooses, q or ESC leaves.\x1B[K";

// The two items whose highlight changes, as the door redraws them.
std::string item(int row, const std::string& attribute, const std::string& text) {
    std::string padded = text;
    padded.resize(24, ' ');
    return attribute + "\x1B[" + std::to_string(row) + ";3H " + padded;
}

std::string down_from_first(int before) {
    return item(4, plain(before), "Read the bulletins") + item(5, highlighted, "List new files");
}
const std::string up_from_second =
    item(5, plain(47), "List new files") + item(4, highlighted, "Read the bulletins");
const std::string chose_second =
    bright_after_highlight + "\x1B[8;1HYou chose: List new files\x1B[K";
const std::string goodbye = plain(40) + "\x1B[11;1HGoodbye.\x1B[K\x1B[12;1H\x1B[0m";

class menu_setup {
  public:
    explicit menu_setup(const std::string& drop) { dir_.write_file("DOOR32.SYS", drop); }
    door_start start() const {
        return {MENU_DOOR_BINARY, {"--dropfile=DOOR32.SYS"}, dir_.path(), std::nullopt, {}};
    }

  private:
    test_support::temp_dir dir_;
};

void send(int fd, const std::string& bytes) {
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

bool in_line_mode(int terminal) {
    termios mode{};
    return ::tcgetattr(terminal, &mode) == 0 && (mode.c_lflag & ICANON) != 0;
}

TEST(MenuDoor, OnAPtyTheKeysMoveAndChoose) {
    for (const std::string& leave : {"q"s, "\x1B"s}) {
        const menu_setup setup(door32("0", "-1"));
        test_support::test_pty pty;
        door_start start = setup.start();
        start.terminal = pty.slave_path;
        spawned_door door(start);
        const std::string first = read_until(pty.master, help_line, hang_limit);
        EXPECT_NE(first.find("Menu door for cool_dude\x1B[K"), std::string::npos) << first;
        EXPECT_NE(first.find("\x1B[2;1HTime left: 30 minutes\x1B[K"), std::string::npos);
        EXPECT_NE(first.find(item(4, highlighted, "Read the bulletins")), std::string::npos);
        EXPECT_FALSE(in_line_mode(pty.slave));

        send(pty.master, "\x1B[B");
        EXPECT_EQ(test_support::read_bytes(pty.master, down_from_first(40).size(), hang_limit),
                  down_from_first(40));
        send(pty.master, "\x1BOA");
        EXPECT_EQ(test_support::read_bytes(pty.master, up_from_second.size(), hang_limit),
                  up_from_second);
        send(pty.master, "\x1B[B\r");
        const std::string chosen = down_from_first(47) + chose_second;
        EXPECT_EQ(test_support::read_bytes(pty.master, chosen.size(), hang_limit), chosen);
        send(pty.master, leave);
        EXPECT_EQ(test_support::read_bytes(pty.master, goodbye.size(), hang_limit), goodbye);
        EXPECT_EQ(door.wait(hang_limit), 0) << door.err();
        EXPECT_TRUE(in_line_mode(pty.slave));
    }
}

TEST(MenuDoor, ACallerWhoHangsUpEndsItWithStatus2) {
    const menu_setup setup(door32("0", "-1"));
    test_support::test_pty pty;
    door_start start = setup.start();
    start.terminal = pty.slave_path;
    spawned_door door(start);
    read_until(pty.master, help_line, hang_limit);
    pty.close_master();
    EXPECT_EQ(door.wait(hang_limit), 2);
}

using test_support::socket_pair;

door_start on_socket(const menu_setup& setup, const socket_pair& sockets) {
    door_start start = setup.start();
    start.handed_on = {{sockets.door(), door_socket}};
    return start;
}

TEST(MenuDoor, OnASocketTelnetCommandsAreNoKeys) {
    const menu_setup setup(door32("2", std::to_string(door_socket)));
    const socket_pair sockets;
    spawned_door door(on_socket(setup, sockets));
    read_until(sockets.caller(), help_line, hang_limit);
    // DO ECHO, a window size, Down, WILL SUPPRESS-GO-AHEAD, an 0xFF doubled inside the
    // subnegotiation, and Enter as telnet's CR NUL.
    send(sockets.caller(),
         "\xFF\xFD\x01\xFF\xFA\x1F\x00\xFF\xFF\x00\x19\xFF\xF0\x1B[B"
         "\xFF\xFB\x03\r\0"s);
    const std::string chosen = down_from_first(40) + chose_second;
    EXPECT_EQ(test_support::read_bytes(sockets.caller(), chosen.size(), hang_limit), chosen);
    ::shutdown(sockets.caller(), SHUT_RDWR);
    EXPECT_EQ(door.wait(hang_limit), 2);
    EXPECT_EQ(door.out(), "") << "nothing on standard output";
}

// Magicka with stdio = true names the caller's socket but pumps it through the door's pty;
// with --stdio the door takes its keys from the pty. WWIV writes comm type 0 beside its
// socket; with --socket the door takes the socket though a terminal is on standard input.
TEST(MenuDoor, StdioAndSocketPutTheCallerWhereTheBbsHasThem) {
    for (const bool stdio : {true, false}) {
        const menu_setup setup(door32(stdio ? "2" : "0", std::to_string(door_socket)));
        const socket_pair sockets;
        test_support::test_pty pty;
        door_start start = on_socket(setup, sockets);
        start.args.push_back(stdio ? "--stdio" : "--socket");
        start.terminal = pty.slave_path;
        spawned_door door(start);
        const int caller = stdio ? pty.master : sockets.caller();
        const int other = stdio ? sockets.caller() : pty.master;
        read_until(caller, help_line, hang_limit);
        send(caller, "\x1B[B");
        EXPECT_EQ(test_support::read_bytes(caller, down_from_first(40).size(), hang_limit),
                  down_from_first(40));
        send(caller, "q");
        // After the highlight moved, the plain colour follows its grey background.
        const std::string goodbye_after_move = plain(47) + goodbye.substr(plain(40).size());
        EXPECT_EQ(test_support::read_bytes(caller, goodbye_after_move.size(), hang_limit),
                  goodbye_after_move);
        EXPECT_EQ(door.wait(hang_limit), 0) << door.err();
        EXPECT_EQ(test_support::read_bytes(other, 1, 100ms), "")
            << (stdio ? "--stdio" : "--socket");
    }
}

// Sends Down keys for as long as the door takes them, without reading a byte.
void press_down_without_reading(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    const std::string down = "\x1B[B";
    for (int sent = 0; sent < 20000; ++sent) {
        if (::write(fd, down.data(), down.size()) < 0) {
            break;  // the door has stopped reading too
        }
    }
}

// The caller sends keys but reads nothing: once the socket or the pty is full, the door's
// output stands still, and it ends with status 2 instead of waiting for ever.
TEST(MenuDoor, ACallerWhoStopsReadingEndsItWithStatus2) {
    {
        const menu_setup setup(door32("2", std::to_string(door_socket)));
        const socket_pair sockets;
        const int small = 4096;
        for (const int fd : {sockets.caller(), sockets.door()}) {
            ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        }
        spawned_door door(on_socket(setup, sockets));
        press_down_without_reading(sockets.caller());
        EXPECT_EQ(door.wait(hang_limit), 2) << "on a socket";
    }
    {
        const menu_setup setup(door32("0", "-1"));
        test_support::test_pty pty;
        door_start start = setup.start();
        start.terminal = pty.slave_path;
        spawned_door door(start);
        press_down_without_reading(pty.master);
        EXPECT_EQ(door.wait(hang_limit), 2) << "on a pty";
        EXPECT_TRUE(in_line_mode(pty.slave));
    }
}

TEST(MenuDoor, ADropFileThatCannotServeIsOneLineForTheSysop) {
    const menu_setup setup("0\r\n-1\r\n");
    spawned_door door(setup.start());
    EXPECT_EQ(door.wait(hang_limit), 1);
    EXPECT_EQ(door.err(),
              "menu_door: Can't read DOOR32.SYS: it has no line 7 (the caller's alias)\n");
    EXPECT_EQ(door.out(), "");
}

}  // namespace
