// Raw bytes of an input, delivered in chunks: a file on disk or, in tests, memory.
#pragma once

#include <cstddef>

namespace xferbar::dos {

class byte_source {
  public:
    virtual ~byte_source() = default;

    // Reads up to `capacity` bytes into `buffer`, possibly fewer before the end. 0 means
    // the input has ended; a read error ends it the same way, keeping what was read before.
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

// A file opened for reading, closed when the object goes.
class input_file final : public byte_source {
  public:
    // Opens `name` without waiting, even for a FIFO that has no writer (it then reads as
    // empty); a directory counts as not opened, since it has no bytes to read.
    explicit input_file(const char* name);
    ~input_file() override;
    input_file(const input_file&) = delete;
    input_file& operator=(const input_file&) = delete;

    bool is_open() const { return fd_ >= 0; }

    std::size_t read(char* buffer, std::size_t capacity) override;

  private:
    int fd_ = -1;
};

}  // namespace xferbar::dos
