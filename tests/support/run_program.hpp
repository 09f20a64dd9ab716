// Runs the built xferbar as a BBS would, in a directory of the test's own, and captures
// every byte it writes and its exit status.
#pragma once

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

// Runs xferbar with `args` (after the program name) in the working directory `cwd`.
run_result run_xferbar(const std::vector<std::string>& args, const std::filesystem::path& cwd);

// Runs xferbar MODE USER . in a fresh directory whose files.log holds `log`.
run_result run_on_log(std::string_view log, const std::string& mode, const std::string& user);

}  // namespace test_support
