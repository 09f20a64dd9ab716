// Whether a test program can start a process here and see it run to its end, as the
// end-to-end tests start the built programs: it starts itself again, through the emulator
// when it is built for another architecture, and the copy exits at once. Exits with 0 when it
// can; a machine where it cannot hangs here or fails, and the CI then runs only the tests that
// start no process.
//
// With --with-a-second-thread it starts the copy while a second thread runs, which no test
// does: some emulators hang or crash then, and the CI says so for the architecture.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_paths.hpp"
#include "support/run_program.hpp"
#include "support/waiting_thread.hpp"

extern char** environ;

namespace {

constexpr std::string_view copy_option = "--exit-at-once";
constexpr std::string_view threaded_option = "--with-a-second-thread";

// The copy ends in a fraction of a second even under an emulator; one that has not ended by
// then never will.
constexpr std::chrono::seconds copy_time_limit{5};

std::string self_path() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

int start_a_copy() {
    const test_support::run_result copy = test_support::run_program(
        self_path(), {std::string(copy_option)}, std::filesystem::current_path(),
        test_support::output_to::pipe, copy_time_limit);
    if (copy.status == -1) {
        std::fprintf(stderr, "the started copy did not end within %lld s\n",
                     static_cast<long long>(copy_time_limit.count()));
        return 1;
    }
    if (copy.status != 0) {
        std::fprintf(stderr, "the started copy ended with status %d: %s\n", copy.status,
                     copy.err.c_str());
        return 1;
    }
    std::puts("a started process ran to its end");
    return 0;
}

// Starts the copy with posix_spawn while a second thread runs; the test runner refuses such a
// start, so this is done by hand. A hang here is ended from outside, by the CI's time limit.
int start_a_copy_beside_a_thread() {
    const test_support::waiting_thread other;
    std::vector<std::string> words = test_support::program_launcher;
    words.push_back(self_path());
    words.emplace_back(copy_option);
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        std::fprintf(stderr, "cannot start a copy beside a second thread: %s\n",
                     std::strerror(error));
        return 1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the copy started beside a second thread did not exit with 0\n");
        return 1;
    }
    std::puts("a process started beside a second thread ran to its end");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && argv[1] == copy_option) {
        return 0;
    }
    try {
        if (argc == 2 && argv[1] == threaded_option) {
            return start_a_copy_beside_a_thread();
        }
        return start_a_copy();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
