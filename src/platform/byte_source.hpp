// Raw bytes of an input, delivered in chunks: a file on disk or, in tests, memory.
#pragma once

#include <cstddef>

#include "platform/file_descriptor.hpp"

namespace xferbar::dos {

class byte_source {
  public:
    virtual ~byte_source() = default;

    // Reads up to `capacity` bytes into `buffer`, possibly fewer before the end. 0 means
    // that no more bytes come: the input has ended, or a read failed. A source that can
    // fail records why, for its owner to ask once the reading is done (see input_file), so
    // that a reader of the bytes needs to know of one case only.
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

// A file opened for reading, closed when the object goes.
class input_file final : public byte_source {
  public:
    // Opens `name` without waiting, even for a FIFO that has no writer (it then reads as
    // empty); a directory counts as not opened, since it has no bytes to read.
    explicit input_file(const char* name);

    bool is_open() const { return fd_.is_open(); }

    // After a read that failed (and from then on) returns 0, with the errno kept for
    // read_error.
    std::size_t read(char* buffer, std::size_t capacity) override;

    // The errno of the read that failed, or 0 while every read has succeeded: 0 from read
    // is the end of the file only then.
    int read_error() const { return read_error_; }

  private:
    file_descriptor fd_;
    int read_error_ = 0;
};

}  // namespace xferbar::dos
