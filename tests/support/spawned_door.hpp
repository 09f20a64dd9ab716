// A door started as a BBS starts it on a pty or a socket, for tests that talk to it while it
// runs: started with posix_spawn, its standard error (and standard output, unless the test
// gives it one) on pipes the test reads.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct door_start {
    std::string binary;
    std::vector<std::string> args;  // after the program's name
    std::filesystem::path cwd;
    // A pty's slave to open as the door's controlling terminal, standard input and output,
    // in a session of its own.
    std::optional<std::filesystem::path> terminal;
    // Descriptors of the test handed to the door under the numbers given, e.g. a socket.
    std::vector<std::pair<int, int>> handed_on;
};

class spawned_door {
  public:
    explicit spawned_door(const door_start& start);
    ~spawned_door();
    spawned_door(const spawned_door&) = delete;
    spawned_door& operator=(const spawned_door&) = delete;

    // The door's standard output (when it has no terminal) and standard error, read so far.
    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

    // Waits for the door to end, reading its pipes meanwhile; its exit status, or -1 when
    // it did not end within `limit` (it is killed then) or ended by a signal. The signal
    // then is in signal().
    int wait(std::chrono::milliseconds limit);
    int signal() const { return signal_; }

    pid_t pid() const { return pid_; }

  private:
    void read_pipes(int timeout_ms);

    pid_t pid_ = -1;
    int out_fd_ = -1;
    int err_fd_ = -1;
    std::string out_;
    std::string err_;
    int signal_ = 0;
};

// Reads `fd` until `expected_size` bytes have come or `limit` has passed; what came.
std::string read_bytes(int fd, std::size_t expected_size, std::chrono::milliseconds limit);

// Reads `fd` until what came ends with `tail`, or `limit` has passed; what came.
std::string read_until(int fd, const std::string& tail, std::chrono::milliseconds limit);

// A pty whose slave passes bytes as they are (no CR added before LF), both ends open.
struct test_pty {
    test_pty();
    ~test_pty();
    test_pty(const test_pty&) = delete;
    test_pty& operator=(const test_pty&) = delete;
    void close_master();

    int master = -1;
    int slave = -1;  // kept open by the test, to look at the terminal's mode after the door
    std::filesystem::path slave_path;
};

}  // namespace test_support
