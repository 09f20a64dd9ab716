// menu_door --dropfile=FILE [--encoding=utf-8] [--socket|--stdio]: an example door built on the
// xferbar door kit and screen library. It greets the caller by the alias in the drop file, shows
// their time, and lets them move through a menu with Up and Down and choose with Enter; q or ESC
// ends it (exit status 0), and so does the end of their time or of their patience. A caller who
// hangs up or stops reading ends it with exit status 2. It runs on standard input and output, or on
// the telnet socket that a DOOR32.SYS names, or where --socket or --stdio put it.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string_view>

#include <xferbar/door.hpp>
#include <xferbar/screen.hpp>

#include "menu_screen.hpp"

namespace {

namespace door = xferbar::door;
using namespace std::chrono_literals;

constexpr int exit_done = 0;
constexpr int exit_wrong_call = 1;
constexpr int exit_caller_gone = 2;

// How long the caller may sit without a key, and how often their time is shown anew.
constexpr auto idle_limit = std::chrono::minutes(5);
constexpr auto clock_refresh = std::chrono::minutes(1);

// For the sysop, on standard error: the BBS keeps it in its log.
int refuse(std::string_view line) {
    std::fprintf(stderr, "menu_door: %.*s\n", static_cast<int>(line.size()), line.data());
    return exit_wrong_call;
}

// Whether the key leaves the door.
bool act_on(const door::key& key, menu_door::menu_screen& menu) {
    switch (key.code) {
        case door::key_code::up:
            menu.move_up();
            break;
        case door::key_code::down:
            menu.move_down();
            break;
        case door::key_code::enter:
            menu.choose();
            break;
        case door::key_code::escape:
            return true;
        default:
            return key.is('q') || key.is('Q');
    }
    return false;
}

bool caller_gone(const door::connection& caller) {
    xferbar::dos::flush();
    return caller.state_of_caller() != door::caller_state::connected;
}

int run_menu(door::connection& caller, const door::drop_file& file) {
    door::session_clock session(file.minutes_left, idle_limit);
    menu_door::menu_screen menu(file.alias);
    menu.draw(session.time_left());
    for (;;) {
        if (caller_gone(caller)) {
            return exit_caller_gone;
        }
        const door::session_input got = door::read_key(caller, session, clock_refresh);
        switch (got.what) {
            case door::session_event::key:
                if (act_on(got.key, menu)) {
                    menu.say("Goodbye.");
                    return caller_gone(caller) ? exit_caller_gone : exit_done;
                }
                break;
            case door::session_event::timed_out:
                menu.show_time(session.time_left());
                break;
            case door::session_event::hung_up:
                return exit_caller_gone;
            case door::session_event::time_up:
                menu.say("Your time is up.");
                return caller_gone(caller) ? exit_caller_gone : exit_done;
            case door::session_event::idle:
                menu.say("You were idle too long.");
                return caller_gone(caller) ? exit_caller_gone : exit_done;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const door::door_command_line call = door::read_door_options(argc, argv);
    if (!call.ok() || call.options.drop_file == nullptr || call.first_argument != argc) {
        std::fprintf(stderr, "usage: menu_door --dropfile=FILE [OPTIONS]\n%.*s",
                     static_cast<int>(door::door_options_usage().size()),
                     door::door_options_usage().data());
        return refuse(call.ok() ? "give the drop file with --dropfile" : call.problem);
    }
    const door::drop_file_reading reading = door::read_drop_file(call.options.drop_file);
    if (!reading.ok()) {
        return refuse(reading.problem);
    }
    door::connection_opening opening = door::open_caller(call.options, reading.file);
    if (!opening.problem.empty()) {
        return refuse(opening.problem);
    }
    const int status = run_menu(*opening.caller, reading.file);
    xferbar::screen::reset_attributes();
    return status;
}
