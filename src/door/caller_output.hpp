// The caller's side of the output path: bytes written to standard output or the socket
// within a bounded time, a caller who stopped reading told apart from one who has gone.
#pragma once

#include <chrono>
#include <cstddef>

#include <xferbar/door/connection.hpp>
#include <xferbar/platform/text_output.hpp>
#include "door/poll_wait.hpp"

namespace xferbar::door {

class caller_output final : public dos::output_sink {
  public:
    caller_output(int fd, bool socket, std::chrono::milliseconds stall_limit);

    // 0 when every byte went; EPIPE when the caller has gone, ETIMEDOUT when no byte went
    // for the stall limit. After either, nothing more is tried. Tried even after the input
    // has ended: what can still be sent reaches the caller, and one who has gone fails at
    // once.
    int write(const char* data, std::size_t size) override;

    caller_state state() const { return state_; }

  private:
    // One write that never blocks.
    ssize_t write_some(const char* data, std::size_t size) const;
    // False when the caller has taken nothing before the wait ran out.
    bool wait_until_writable(const poll_wait& wait) const;

    int fd_;
    bool socket_;
    std::chrono::milliseconds stall_limit_;
    // The descriptor's flags as the BBS gave it, or -1 for a socket.
    int flags_;
    caller_state state_ = caller_state::connected;
};

}  // namespace xferbar::door
