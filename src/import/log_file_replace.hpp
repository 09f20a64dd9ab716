// Replacing files.log at once, so that a door reading it sees the old log or the new one.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace import {

class write_error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the log's bytes lie: the file a symbolic link at `log` leads to, so that replacing
// the log keeps the sysop's link, or `log` itself.
std::filesystem::path log_behind_links(const std::filesystem::path& log);

// The log's bytes as they stand; empty when there is no log yet. Throws write_error when
// it exists but cannot be read.
std::string read_existing_log(const std::filesystem::path& log);

// Writes `bytes` to a new file beside `log`, gives it the old log's owner and mode (0644
// when there was none), and renames it over `log`. On any failure the new file is removed
// and `log` is left as it was; throws write_error.
void replace_log(const std::filesystem::path& log, std::string_view bytes);

}  // namespace import
