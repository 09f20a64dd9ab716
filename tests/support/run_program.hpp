// Runs the built xferbar as a BBS would, in a directory of the test's own, and captures
// every byte it writes and its exit status.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// A fresh directory under the system's temporary directory, removed with the object.
class temp_dir {
  public:
    temp_dir();
    ~temp_dir();
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `bytes` as they stand into the file `name` inside the directory.
    void write_file(std::string_view name, std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

struct run_result {
    std::string out;  // standard output, byte for byte
    std::string err;  // standard error
    int status = -1;  // exit status, or -1 when the program did not exit normally
};

// Where the program's standard output goes.
enum class output_to {
    pipe,         // a pipe the test reads: run_result::out holds every byte
    full_device,  // /dev/full, where every write fails for want of space
    closed,       // no standard output at all
    gone_reader,  // a pipe whose reader has gone, with SIGPIPE ignored as some BBSes start doors
    // A non-blocking pipe of one page that is nearly full when the program starts (it holds
    // slow_reader_filler bytes 'F', which run_result::out begins with), read slowly.
    slow_nonblocking_reader,
};

inline constexpr std::size_t slow_reader_filler = 4000;

inline constexpr std::chrono::seconds run_time_limit{20};

// Runs the built program `binary` with `args` (after the program name) in the working
// directory `cwd`, through the emulator when it is built for another architecture. A run
// that has not ended after `time_limit` is killed, so a hang fails its test.
run_result run_program(const std::string& binary, const std::vector<std::string>& args,
                       const std::filesystem::path& cwd, output_to output = output_to::pipe,
                       std::chrono::seconds time_limit = run_time_limit);

// Runs xferbar as run_program does.
run_result run_xferbar(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                       output_to output = output_to::pipe);

// Runs xferbar as run_xferbar does, held to each file's permissions even when the test
// program runs as root, as a BBS's user is.
run_result run_xferbar_bound_by_permissions(const std::vector<std::string>& args,
                                            const std::filesystem::path& cwd);

// Runs xferbar MODE USER . in a fresh directory whose files.log holds `log`.
run_result run_on_log(std::string_view log, const std::string& mode, const std::string& user);

}  // namespace test_support
