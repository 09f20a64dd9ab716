// A terminal read a key at a time for as long as the object lives, and put back as it was
// after, also when a fatal signal ends the door meanwhile (see caller_signals).
#pragma once

#include <termios.h>

#include <optional>

namespace xferbar::door {

class raw_terminal {
  public:
    // Does nothing when `fd` is no terminal.
    explicit raw_terminal(int fd);
    ~raw_terminal();
    raw_terminal(const raw_terminal&) = delete;
    raw_terminal& operator=(const raw_terminal&) = delete;

  private:
    int fd_;
    std::optional<termios> saved_;
};

}  // namespace xferbar::door
