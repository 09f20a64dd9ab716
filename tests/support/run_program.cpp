#include "support/run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "support/program_paths.hpp"

namespace test_support {

temp_dir::temp_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "xferbar-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

temp_dir::~temp_dir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void temp_dir::write_file(std::string_view name, std::string_view bytes) const {
    std::ofstream file(path_ / std::string(name), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write fixture file");
    }
}

namespace {

// Reads both pipes to their end at once, so that neither can fill and stall the child. A slow
// reader waits before it starts and then takes a little at a time, as a slow caller does.
void drain(int out_fd, int err_fd, run_result& result, bool slow) {
    std::array<pollfd, 2> fds{{{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}}};
    std::array<std::string*, 2> targets{&result.out, &result.err};
    int open = 2;
    std::array<char, 65536> chunk{};
    const std::size_t chunk_size = slow ? 256 : chunk.size();
    const auto pause = [slow] {
        if (slow) {
            usleep(2000);
        }
    };
    if (slow) {
        usleep(100000);
    }
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            const ssize_t n = read(fds[i].fd, chunk.data(), chunk_size);
            pause();
            if (n > 0) {
                targets[i]->append(chunk.data(), static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

// In the child: points standard output where the test asked.
void connect_output(output_to output, int pipe_out) {
    switch (output) {
        case output_to::pipe:
            dup2(pipe_out, STDOUT_FILENO);
            break;
        case output_to::full_device: {
            const int full = open("/dev/full", O_WRONLY);
            dup2(full, STDOUT_FILENO);
            close(full);
            break;
        }
        case output_to::closed:
            close(STDOUT_FILENO);
            break;
        case output_to::gone_reader: {
            std::array<int, 2> gone{};
            if (pipe(gone.data()) != 0) {
                _exit(125);
            }
            close(gone[0]);
            dup2(gone[1], STDOUT_FILENO);
            close(gone[1]);
            std::signal(SIGPIPE, SIG_IGN);
            break;
        }
        case output_to::slow_nonblocking_reader: {
            fcntl(pipe_out, F_SETPIPE_SZ, 4096);
            const std::string filler(slow_reader_filler, 'F');
            if (write(pipe_out, filler.data(), filler.size()) !=
                static_cast<ssize_t>(filler.size())) {
                _exit(125);
            }
            fcntl(pipe_out, F_SETFL, fcntl(pipe_out, F_GETFL) | O_NONBLOCK);
            dup2(pipe_out, STDOUT_FILENO);
            break;
        }
    }
    close(pipe_out);
}

constexpr unsigned run_time_limit_seconds = 20;

// The words that start the built program `binary`: the emulator and its arguments first when
// the program is for another architecture.
std::vector<std::string> launch_words(const std::string& binary) {
    std::vector<std::string> words = program_launcher;
    words.push_back(binary);
    return words;
}

}  // namespace

run_result run_program(const std::string& binary, const std::vector<std::string>& args,
                       const std::filesystem::path& cwd, output_to output) {
    std::array<int, 2> out_pipe{};
    std::array<int, 2> err_pipe{};
    if (pipe(out_pipe.data()) != 0 || pipe(err_pipe.data()) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> argv_strings = launch_words(binary);
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argv_strings) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        dup2(err_pipe[1], STDERR_FILENO);
        close(err_pipe[1]);
        close(out_pipe[0]);
        close(err_pipe[0]);
        connect_output(output, out_pipe[1]);
        if (chdir(cwd.c_str()) != 0) {
            _exit(126);
        }
        alarm(run_time_limit_seconds);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    run_result result;
    drain(out_pipe[0], err_pipe[0], result, output == output_to::slow_nonblocking_reader);
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    return result;
}

run_result run_xferbar(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                       output_to output) {
    return run_program(xferbar_binary, args, cwd, output);
}

run_result run_on_log(std::string_view log, const std::string& mode, const std::string& user) {
    const temp_dir dir;
    dir.write_file("files.log", log);
    return run_xferbar({mode, user, "."}, dir.path());
}

}  // namespace test_support
