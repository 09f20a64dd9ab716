// Takes the telnet protocol out of what a caller's socket carries, leaving the caller's
// bytes: IAC IAC is one 0xFF byte; IAC WILL, WONT, DO and DONT with their option, IAC SB to
// IAC SE and every other IAC command are dropped; the NUL after a CR goes too (CR NUL is a
// bare CR in telnet).
#pragma once

#include <optional>

namespace xferbar::door {

class telnet_filter {
  public:
    // The caller's byte that `byte` completes, or nothing.
    std::optional<unsigned char> take(unsigned char byte);

  private:
    enum class state { data, command, option, subnegotiation, subnegotiation_command };
    state state_ = state::data;
    bool after_cr_ = false;
};

}  // namespace xferbar::door
