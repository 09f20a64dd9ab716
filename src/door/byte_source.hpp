// Where the key decoder takes the caller's bytes from, one at a time with a wait.
#pragma once

#include <chrono>

namespace xferbar::door {

enum class byte_status { byte, timed_out, hung_up };

struct next_byte {
    byte_status status = byte_status::timed_out;
    unsigned char value = 0;
};

class byte_source {
  public:
    // The next byte within `wait`; a negative wait waits for ever.
    virtual next_byte next(std::chrono::milliseconds wait) = 0;

  protected:
    ~byte_source() = default;
};

}  // namespace xferbar::door
