#include "support/run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/signal_handler.hpp"
#include "support/one_thread.hpp"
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

using run_clock = std::chrono::steady_clock;

// One end of a pipe the runner opened, closed with the object.
class descriptor {
  public:
    descriptor() = default;
    explicit descriptor(int fd) : fd_(fd) {}
    ~descriptor() { reset(); }
    descriptor(descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    descriptor& operator=(descriptor&& other) noexcept {
        reset();
        fd_ = std::exchange(other.fd_, -1);
        return *this;
    }

    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = -1;
    }

  private:
    int fd_ = -1;
};

struct pipe_ends {
    descriptor read;
    descriptor write;
};

// A pipe whose ends the program does not inherit: it gets only the copies made onto its
// standard output and standard error.
pipe_ends make_pipe() {
    std::array<int, 2> fds{};
    if (pipe2(fds.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    return {descriptor(fds[0]), descriptor(fds[1])};
}

// posix_spawn's file actions and attributes, released with the object.
class spawn_setup {
  public:
    spawn_setup() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
    }
    ~spawn_setup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    spawn_setup(const spawn_setup&) = delete;
    spawn_setup& operator=(const spawn_setup&) = delete;

    posix_spawn_file_actions_t* actions() { return &actions_; }
    posix_spawnattr_t* attributes() { return &attributes_; }

  private:
    posix_spawn_file_actions_t actions_{};
    posix_spawnattr_t attributes_{};
};

// The program starts with no signal blocked and every signal at its default action, whatever
// the test program has set, except SIGPIPE for a gone reader.
void start_with_default_signals(spawn_setup& setup, output_to output) {
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(setup.attributes(), &none);
    sigset_t defaults;
    sigfillset(&defaults);
    if (output == output_to::gone_reader) {
        sigdelset(&defaults, SIGPIPE);
    }
    posix_spawnattr_setsigdefault(setup.attributes(), &defaults);
    posix_spawnattr_setflags(setup.attributes(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// Fills a pipe of one page with slow_reader_filler bytes and makes its writing end
// non-blocking, as a slow caller's connection is when the program starts.
void fill_nearly(int write_fd) {
    fcntl(write_fd, F_SETPIPE_SZ, 4096);
    const std::string filler(slow_reader_filler, 'F');
    if (write(write_fd, filler.data(), filler.size()) != static_cast<ssize_t>(filler.size())) {
        throw std::runtime_error("cannot fill the pipe");
    }
    fcntl(write_fd, F_SETFL, fcntl(write_fd, F_GETFL) | O_NONBLOCK);
}

// Points the program's standard output where the test asked. `gone` receives the writing
// end of a pipe without a reader, kept open until the program has started.
void connect_output(spawn_setup& setup, output_to output, const pipe_ends& out, descriptor& gone) {
    posix_spawn_file_actions_t* const actions = setup.actions();
    switch (output) {
        case output_to::pipe:
            posix_spawn_file_actions_adddup2(actions, out.write.get(), STDOUT_FILENO);
            break;
        case output_to::full_device:
            posix_spawn_file_actions_addopen(actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
            break;
        case output_to::closed:
            posix_spawn_file_actions_addclose(actions, STDOUT_FILENO);
            break;
        case output_to::gone_reader:
            gone = make_pipe().write;
            posix_spawn_file_actions_adddup2(actions, gone.get(), STDOUT_FILENO);
            break;
        case output_to::slow_nonblocking_reader:
            fill_nearly(out.write.get());
            posix_spawn_file_actions_adddup2(actions, out.write.get(), STDOUT_FILENO);
            break;
    }
}

// The words that start the built program `binary`: the emulator and its arguments first when
// the program is for another architecture.
std::vector<std::string> launch_words(const std::string& binary) {
    std::vector<std::string> words = program_launcher;
    words.push_back(binary);
    return words;
}

// Starts `words` with posix_spawn, which the user-mode emulators handle where a bare fork()
// can hang in the child before it runs.
pid_t spawn(std::vector<std::string> words, spawn_setup& setup, output_to output) {
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // SIGPIPE ignored in this process while the program starts: it inherits an ignored
    // signal, and only so can it start with SIGPIPE ignored, as some BBSes start doors.
    std::optional<xferbar::dos::signal_handler> ignored;
    if (output == output_to::gone_reader) {
        ignored.emplace(SIGPIPE, SIG_IGN, 0);
    }
    pid_t pid = -1;
    const int error =
        posix_spawnp(&pid, argv[0], setup.actions(), setup.attributes(), argv.data(), environ);
    if (error != 0) {
        throw std::runtime_error("cannot start " + words.front() + ": " + std::strerror(error));
    }
    return pid;
}

int milliseconds_until(run_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - run_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Reads both pipes to their end at once, so that neither can fill and stall the program. A
// slow reader waits before it starts and then takes a little at a time, as a slow caller
// does. Returns false when the deadline came first.
bool drain(int out_fd, int err_fd, run_result& result, bool slow, run_clock::time_point deadline) {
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
        const int ready = poll(fds.data(), fds.size(), milliseconds_until(deadline));
        if (ready == 0) {
            return false;
        }
        if (ready < 0) {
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
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return true;
}

// The program's exit status, or -1 when it did not exit normally. A program still running at
// the deadline is killed.
int wait_for(pid_t pid, run_clock::time_point deadline) {
    int wait_status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &wait_status, WNOHANG)) == 0 && run_clock::now() < deadline) {
        usleep(1000);
    }
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &wait_status, 0);
        return -1;
    }
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

// Runs `words` as run_program describes; `binary` names the program in messages.
run_result run_words(const std::string& binary, std::vector<std::string> words,
                     const std::filesystem::path& cwd, output_to output,
                     std::chrono::seconds time_limit) {
    require_one_thread(binary);
    pipe_ends out = make_pipe();
    pipe_ends err = make_pipe();
    spawn_setup setup;
    posix_spawn_file_actions_addchdir_np(setup.actions(), cwd.c_str());
    posix_spawn_file_actions_adddup2(setup.actions(), err.write.get(), STDERR_FILENO);
    descriptor gone;
    connect_output(setup, output, out, gone);
    start_with_default_signals(setup, output);

    const auto deadline = run_clock::now() + time_limit;
    const pid_t pid = spawn(std::move(words), setup, output);
    out.write.reset();
    err.write.reset();
    gone.reset();

    run_result result;
    const bool drained = drain(out.read.get(), err.read.get(), result,
                               output == output_to::slow_nonblocking_reader, deadline);
    result.status = wait_for(pid, drained ? deadline : run_clock::now());
    return result;
}

}  // namespace

run_result run_program(const std::string& binary, const std::vector<std::string>& args,
                       const std::filesystem::path& cwd, output_to output,
                       std::chrono::seconds time_limit) {
    std::vector<std::string> words = launch_words(binary);
    words.insert(words.end(), args.begin(), args.end());
    return run_words(binary, std::move(words), cwd, output, time_limit);
}

run_result run_xferbar_bound_by_permissions(const std::vector<std::string>& args,
                                            const std::filesystem::path& cwd) {
    std::vector<std::string> words;
    if (geteuid() == 0) {
        // Root keeps its user but loses the capabilities that pass over a file's mode bits,
        // for this program and whatever it starts (the emulator, then the program).
        words = {"setpriv", "--bounding-set=-dac_override,-dac_read_search"};
    }
    const std::vector<std::string> program = launch_words(xferbar_binary);
    words.insert(words.end(), program.begin(), program.end());
    words.insert(words.end(), args.begin(), args.end());
    return run_words(xferbar_binary, std::move(words), cwd, output_to::pipe, run_time_limit);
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
