#include "block_reader.hpp"

#include <algorithm>
#include <cstring>

#include "report/scan/scan_choices.hpp"

namespace report {
namespace {

// A block and the room past it that the kernels read.
constexpr std::size_t buffer_size = max_block + mark_room;

}  // namespace

block_reader::block_reader(std::size_t read_size)
    : read_size_(std::clamp<std::size_t>(read_size, 1, log_read_size)),
      buffer_(std::make_unique_for_overwrite<char[]>(buffer_size)) {}

std::size_t block_reader::fill(xferbar::dos::byte_source& log) {
    char* fresh = buffer_.get() + carried_;
    const std::size_t got = log.read(fresh, read_size_);
    if (got == 0) {
        ended_ = true;
    }
    // The kernels read past the block; give them defined bytes there rather than what the
    // allocation or an earlier block left.
    std::memset(fresh + got, 0, mark_room);
    return carried_ + got;
}

void block_reader::carry(std::size_t from, std::size_t length) {
    carried_ = length - from;
    std::memmove(buffer_.get(), buffer_.get() + from, carried_);
}

}  // namespace report
