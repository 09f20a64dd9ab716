// The caller's bytes as they come from standard input or the socket, telnet commands taken
// out of a socket's, one at a time with a bounded wait.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>

#include "door/byte_source.hpp"
#include "door/telnet_filter.hpp"

namespace xferbar::door {

class caller_input final : public byte_source {
  public:
    caller_input(int fd, bool socket) : fd_(fd), socket_(socket) {}

    // A byte, or timed_out, or hung_up once the caller has gone (end of input, an error,
    // SIGHUP): hung_up every time after that.
    next_byte next(std::chrono::milliseconds wait) override;

    bool ended() const { return ended_; }

  private:
    // Reads what the caller has sent; false when they have gone.
    bool fill();

    int fd_;
    bool socket_;
    telnet_filter telnet_;
    std::array<unsigned char, 512> bytes_{};
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
};

}  // namespace xferbar::door
