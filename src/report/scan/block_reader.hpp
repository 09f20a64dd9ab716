// The block reader: reads the log into one buffer a block at a time. A block is what the
// log gave at one read after the bytes carried over from the block before: the start of a
// line too short yet to be a whole piece. Past the block the buffer holds zeros, as far as
// the kernels read.
#pragma once

#include <cstddef>
#include <memory>

#include "mark_rows.hpp"
#include "platform/byte_source.hpp"

namespace report {

class block_reader {
  public:
    // `read_size` (1 to log_read_size) is how much is read into a block at a time.
    explicit block_reader(std::size_t read_size);

    // Reads the next block after the bytes carried over and returns its length; once the
    // log has nothing more, log_ended() holds.
    std::size_t fill(xferbar::dos::byte_source& log);

    const char* data() const { return buffer_.get(); }

    // Keeps the block's bytes from `from` to its end `length` for the next block.
    void carry(std::size_t from, std::size_t length);

    // The log ends in this block: at its end, or earlier at an end-of-file mark.
    void end_log() { ended_ = true; }
    bool log_ended() const { return ended_; }

  private:
    std::size_t read_size_;
    std::unique_ptr<char[]> buffer_;
    std::size_t carried_ = 0;
    bool ended_ = false;
};

}  // namespace report
