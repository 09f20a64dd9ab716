// A file descriptor that is closed when it goes.
#pragma once

#include <unistd.h>

namespace xferbar::door {

class file_descriptor {
  public:
    explicit file_descriptor(int fd) : fd_(fd) {}
    ~file_descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    file_descriptor(const file_descriptor&) = delete;
    file_descriptor& operator=(const file_descriptor&) = delete;

    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace xferbar::door
