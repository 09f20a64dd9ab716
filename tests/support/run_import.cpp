#include "support/run_import.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>

#ifndef XFERBAR_IMPORT_BINARY
#error "XFERBAR_IMPORT_BINARY must name the built import program"
#endif

namespace test_support {
namespace {

// The import's output is small: files in the temporary directory hold it whole, so no pipe
// can fill and stall it.
std::string read_back(std::FILE* file) {
    std::string bytes;
    std::rewind(file);
    std::array<char, 4096> chunk{};
    std::size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) {
        bytes.append(chunk.data(), n);
    }
    std::fclose(file);
    return bytes;
}

constexpr unsigned run_time_limit_seconds = 20;

}  // namespace

run_result run_import(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (out == nullptr || err == nullptr) {
        throw std::runtime_error("tmpfile failed");
    }
    std::vector<std::string> argv_strings = launch_words(XFERBAR_IMPORT_BINARY);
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
        dup2(fileno(out), STDOUT_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        if (chdir(cwd.c_str()) != 0) {
            _exit(126);
        }
        alarm(run_time_limit_seconds);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    run_result result;
    result.out = read_back(out);
    result.err = read_back(err);
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    return result;
}

}  // namespace test_support
