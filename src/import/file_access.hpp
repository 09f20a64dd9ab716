// The import's own access to files: a descriptor closed when it goes, reading what it holds
// to its end, and the line that says why an access failed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace import {

// Closes the descriptor when it goes, however the import ends.
class descriptor {
  public:
    explicit descriptor(int fd) : fd_(fd) {}
    ~descriptor() { close(); }
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;
    int get() const { return fd_; }
    // The result of close(2), which is where some file systems report a failed write.
    int close();

  private:
    int fd_;
};

// Appends everything `fd` holds from where it stands to its end to `bytes`. Returns 0, or
// the errno of the read that failed.
int read_to_end(int fd, std::string& bytes);

// "WHAT PATH: REASON", REASON being what the system says of `error` (an errno value).
std::string failure(std::string_view what, const std::filesystem::path& path, int error);

}  // namespace import
