/*
 * Starts a program as a BBS would and lets a test follow it while it runs, then collects its exit
 * status or signal. The constructor lays out the door's descriptors and signal dispositions;
 * wait() alternates between asking whether the door has ended and emptying its pipes. A pid_ or
 * descriptor of -1 means there is nothing left to reap or close, which the destructor relies on.
 * The free functions and test_pty serve the test's own end of a pty or socket.
 */
#include "support/spawned_door.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

#include "support/one_thread.hpp"
#include "support/program_paths.hpp"

extern char** environ;

namespace test_support {
namespace {

using clock = std::chrono::steady_clock;

// Zero once the deadline has passed, because poll takes a negative timeout as a wait without end.
int ms_until(clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

void make_pipe(std::array<int, 2>& ends) {
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
}

// Appends what `fd` has now to `to`; false at its end.
bool take_available(int fd, std::string& to) {
    std::array<char, 4096> chunk{};
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n > 0) {
        to.append(chunk.data(), static_cast<std::size_t>(n));
        return true;
    }
    // A failed read counts as the end unless it was interrupted or found nothing yet.
    return n < 0 && (errno == EINTR || errno == EAGAIN);
}

}  // namespace

spawned_door::spawned_door(const door_start& start) {
    // Comes before the pipes are made, so a refusal leaves no descriptor open.
    require_one_thread(start.binary);
    std::array<int, 2> out{-1, -1};
    std::array<int, 2> err{-1, -1};
    make_pipe(err);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // File actions run in the order added, so relative paths opened below are looked up from
    // start.cwd.
    posix_spawn_file_actions_addchdir_np(&actions, start.cwd.c_str());
    if (start.terminal) {
        // Opened in the new session, the slave becomes its controlling terminal, so that
        // closing the master sends SIGHUP as a hang-up does.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, start.terminal->c_str(), O_RDWR,
                                         0);
        posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
    } else {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        make_pipe(out);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    }
    // An ignored signal stays ignored across exec, so each is set back to its default whatever the
    // test program does with it.
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // Added last, so an entry for 0, 1 or 2 replaces the stream set up above.
    for (const auto& [from, to] : start.handed_on) {
        posix_spawn_file_actions_adddup2(&actions, from, to);
    }
    std::vector<std::string> words = program_launcher;
    words.push_back(start.binary);
    words.insert(words.end(), start.args.begin(), start.args.end());
    std::vector<char*> argv;
    // Pointers are taken once words is complete, because adding to the vector could move the
    // strings.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // The launcher is a program name, found on PATH.
    const int failed = posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(err[1]);
    err_fd_ = err[0];
    // The test gives up its write ends, or reading would never find the end of a pipe. With a
    // terminal out[1] is -1, so out_fd_ stays -1.
    if (out[1] >= 0) {
        ::close(out[1]);
        out_fd_ = out[0];
    }
    if (failed != 0) {
        pid_ = -1;
        throw std::runtime_error("posix_spawn failed");
    }
}

spawned_door::~spawned_door() {
    // The test on pid_ matters: kill(-1) would signal every process the user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {out_fd_, err_fd_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void spawned_door::read_pipes(int timeout_ms) {
    // poll skips a negative descriptor, so with both pipes closed this is a plain sleep of
    // timeout_ms.
    std::array<pollfd, 2> fds{{{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}}};
    if (::poll(fds.data(), fds.size(), timeout_ms) <= 0) {
        return;
    }
    std::array<std::string*, 2> targets{&out_, &err_};
    std::array<int*, 2> owners{&out_fd_, &err_fd_};
    for (std::size_t i = 0; i < fds.size(); ++i) {
        // A hang-up can come without POLLIN, so any event leads to a read, which then reports the
        // end.
        if (fds[i].fd >= 0 && fds[i].revents != 0 && !take_available(fds[i].fd, *targets[i])) {
            ::close(*owners[i]);
            *owners[i] = -1;
        }
    }
}

int spawned_door::wait(std::chrono::milliseconds limit) {
    const clock::time_point deadline = clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
        if (ended == pid_) {
            break;
        }
        if (clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            // signal_ stays 0 here, which tells a door killed at the limit from one that ended by
            // a signal.
            return -1;
        }
        // Reading between the checks keeps a door that writes much from blocking on a full pipe
        // and never ending.
        read_pipes(10);
    }
    pid_ = -1;
    // Bytes written just before the end may still be in the pipes.
    while (out_fd_ >= 0 || err_fd_ >= 0) {
        read_pipes(1000);
    }
    if (WIFSIGNALED(status)) {
        signal_ = WTERMSIG(status);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

template <typename Done>
std::string read_while(int fd, std::chrono::milliseconds limit, Done done) {
    const clock::time_point deadline = clock::now() + limit;
    std::string bytes;
    // Tested before the first read, so an expected size of 0 returns at once.
    while (!done(bytes)) {
        pollfd wanted{fd, POLLIN, 0};
        if (::poll(&wanted, 1, ms_until(deadline)) <= 0 || !take_available(fd, bytes)) {
            break;
        }
    }
    return bytes;
}

}  // namespace

std::string read_bytes(int fd, std::size_t expected_size, std::chrono::milliseconds limit) {
    return read_while(fd, limit, [expected_size](const std::string& bytes) {
        return bytes.size() >= expected_size;
    });
}

// The tail must be last when a read returns: if "ok\r\n" comes in one read, waiting for "ok" goes
// on.
std::string read_until(int fd, const std::string& tail, std::chrono::milliseconds limit) {
    return read_while(fd, limit, [&tail](const std::string& bytes) {
        return bytes.size() >= tail.size() &&
               bytes.compare(bytes.size() - tail.size(), tail.size(), tail) == 0;
    });
}

test_pty::test_pty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        throw std::runtime_error("no pty");
    }
    slave_path = ::ptsname(master);
    slave = ::open(slave_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios mode{};
    if (slave < 0 || ::tcgetattr(slave, &mode) != 0) {
        throw std::runtime_error("no pty slave");
    }
    // The mode belongs to the terminal, not to this descriptor, so a door that opens slave_path
    // finds it set.
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ::tcsetattr(slave, TCSANOW, &mode);
}

void test_pty::close_master() {
    if (master >= 0) {
        ::close(master);
        master = -1;
    }
}

test_pty::~test_pty() {
    close_master();
    if (slave >= 0) {
        ::close(slave);
    }
}

}  // namespace test_support
