// Whether a test program can start a process here and see it run to its end, as the
// end-to-end tests start the built programs: it starts itself again, through the emulator
// when it is built for another architecture, and the copy exits at once. Exits with 0 when it
// can; a machine where it cannot hangs here or fails, and the CI then runs only the tests that
// start no process.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include "support/run_program.hpp"

namespace {

constexpr std::string_view copy_option = "--exit-at-once";

// The copy ends in a fraction of a second even under an emulator; one that has not ended by
// then never will.
constexpr std::chrono::seconds copy_time_limit{5};

int start_a_copy() {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const test_support::run_result copy = test_support::run_program(
        self.string(), {std::string(copy_option)}, std::filesystem::current_path(),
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

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && argv[1] == copy_option) {
        return 0;
    }
    try {
        return start_a_copy();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
