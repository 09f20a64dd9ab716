// A file descriptor that is closed when it goes, for every part of the program that opens
// files with open(2): the door kit, the log's reading, the import.
#pragma once

#include <unistd.h>

#include <utility>

namespace xferbar::dos {

class file_descriptor {
  public:
    file_descriptor() = default;
    // Takes `fd` over, a negative one meaning none, as open(2) gives it after a failure.
    explicit file_descriptor(int fd) : fd_(fd) {}
    ~file_descriptor() { close(); }
    file_descriptor(const file_descriptor&) = delete;
    file_descriptor& operator=(const file_descriptor&) = delete;
    file_descriptor(file_descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    file_descriptor& operator=(file_descriptor&& other) noexcept {
        if (this != &other) {
            close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }

    int get() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }

    // Closes it now and returns what close(2) did: some file systems report a failed write
    // only there. 0 when there was nothing to close.
    int close() {
        const int status = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return status;
    }

  private:
    int fd_ = -1;
};

}  // namespace xferbar::dos
