// oneliners [--dropfile=FILE] [--encoding=utf-8] [--socket|--stdio] [--idle=SECONDS] WALL_FILE:
// a door on the xferbar door kit that shows a wall's last 10 lines and appends the caller's
// lines to it. ESC ends it (exit 0), a hang-up (2), the caller's time or patience running out (3).
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <xferbar/door.hpp>
#include <xferbar/platform/console.hpp>
#include <xferbar/screen.hpp>

namespace {
namespace door = xferbar::door;
namespace dos = xferbar::dos;
constexpr std::size_t wall_lines = 10, longest_line = 60, screen_width = 79;

int refuse(const std::string& line) {
    std::fprintf(stderr, "oneliners: %s\nusage: oneliners [OPTIONS] WALL_FILE\n%s%s", line.c_str(),
                 std::string(door::door_options_usage()).c_str(),
                 "  --idle=SECONDS   end after SECONDS without a key (300)\n");
    return 1;
}

void draw(const char* wall, const char* note) {
    std::ifstream file(wall, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    dos::clrscr();
    dos::write("The wall\n\n");
    for (std::size_t i = lines.size() - std::min(lines.size(), wall_lines); i < lines.size(); ++i) {
        door::write_pipe_text(door::cut_text(lines[i], screen_width, dos::encoding::utf8),
                              dos::encoding::utf8);
        xferbar::screen::reset_attributes();
        dos::write("\n");
    }
    dos::write(std::string(note) + "\nSay something (ESC leaves): ");
}

// One write() to a file opened for appending: the lines of several nodes never interleave.
bool append(const char* wall, const std::string& line) {
    const int fd = ::open(wall, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const bool whole = fd >= 0 && ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    return fd >= 0 && ::close(fd) == 0 && whole;
}

// The last words, and the status: 2 when the caller did not get them.
int ending(door::connection& caller, const char* words, int status) {
    dos::write(words);
    dos::flush();
    return caller.state_of_caller() == door::caller_state::connected ? status : 2;
}

int run(door::connection& caller, const door::drop_file& file, const char* wall, int idle) {
    door::session_clock session(file.minutes_left, std::chrono::seconds(idle));
    const std::string alias = door::to_utf8(file.alias, dos::output_encoding());
    for (const char* note = "";;) {
        draw(wall, note);
        const door::line_input got = door::read_line(caller, session, longest_line);
        if (got.end == door::line_end::escaped || got.end == door::line_end::hung_up) {
            return got.end == door::line_end::hung_up ? 2 : ending(caller, "\nGoodbye.\n", 0);
        }
        if (got.end != door::line_end::entered) {  // the caller's time, or patience, ran out
            return ending(caller, "\nYour time is up.\n", 3);
        }
        const bool kept = got.text.empty() || append(wall, alias + ": " + got.text + "\n");
        note = kept ? "" : "The wall cannot be written to: your line was not kept.\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const door::door_command_line call = door::read_door_options(argc, argv, {{"idle", true}});
    const int idle = call.own.empty() ? 300 : std::atoi(call.own.back().value);
    if (!call.ok() || call.first_argument != argc - 1 || idle < 1) {
        return refuse(!call.ok() ? call.problem : idle < 1 ? "--idle takes seconds." : "No wall.");
    }
    door::drop_file file;
    file.alias = "Sysop";  // a local caller, without a drop file
    if (call.options.drop_file != nullptr) {
        const door::drop_file_reading reading = door::read_drop_file(call.options.drop_file);
        if (!reading.ok()) {
            return refuse(reading.problem);
        }
        file = reading.file;
    }
    door::connection_opening opening = door::open_caller(call.options, file);
    if (!opening.problem.empty()) {
        return refuse(opening.problem);
    }
    const int status = run(*opening.caller, file, argv[argc - 1], idle);
    xferbar::screen::reset_attributes();
    return status;
}
