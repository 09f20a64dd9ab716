/*
 * Keeps a map from names to functions, filled by constructors and read again in a second process.
 * run starts the test program with the name behind an option prefix. There,
 * run_child_body_if_asked strips the prefix, calls the function and exits before the caller can go
 * on.
 */
#include "support/child_body.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace test_support {

namespace {

constexpr std::string_view child_body_option = "--run-child-body=";

// Built on first use, so child_body objects in different source files can register in whatever
// order their initialisers run.
std::map<std::string, std::function<void()>>& child_bodies() {
    static std::map<std::string, std::function<void()>> bodies;
    return bodies;
}

}  // namespace

child_body::child_body(std::string name, std::function<void()> body) : name_(std::move(name)) {
    if (!child_bodies().emplace(name_, std::move(body)).second) {
        throw std::logic_error("two child bodies are named " + name_);
    }
}

run_result child_body::run(output_to output, std::chrono::seconds time_limit) const {
    // qemu-user answers for /proc/self/exe with the emulated program, so this names the test
    // program under an emulator too; run_program puts the emulator before it.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return run_program(self.string(), {std::string(child_body_option) + name_},
                       std::filesystem::current_path(), output, time_limit);
}

void run_child_body_if_asked(int argc, char** argv) {
    if (argc != 2) {
        return;
    }
    const std::string_view arg = argv[1];
    // substr clamps the length, so an argument shorter than the 17-byte prefix compares unequal
    // instead of throwing.
    if (arg.substr(0, child_body_option.size()) != child_body_option) {
        return;
    }
    const auto body = child_bodies().find(std::string(arg.substr(child_body_option.size())));
    // An unknown name must end the process with a failing status, or the copy would go on into the
    // caller's main.
    if (body == child_bodies().end()) {
        std::fprintf(stderr, "no child body named %s\n", argv[1]);
        std::exit(2);
    }
    body->second();
    std::exit(0);
}

}  // namespace test_support
