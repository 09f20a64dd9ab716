// A wait of bounded length across several calls of poll(2): what is left of it each time.
#pragma once

#include <chrono>

namespace xferbar::door {

class poll_wait {
  public:
    // A negative length waits for ever.
    explicit poll_wait(std::chrono::milliseconds length)
        : forever_(length.count() < 0), deadline_(clock::now() + length) {}

    // What is left, for poll: -1 for ever, else milliseconds, never below 0.
    int poll_timeout() const {
        if (forever_) {
            return -1;
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline_ - clock::now()).count();
        return left > 0 ? static_cast<int>(left) : 0;
    }

    std::chrono::milliseconds left() const { return std::chrono::milliseconds(poll_timeout()); }

    bool expired() const { return !forever_ && clock::now() >= deadline_; }

  private:
    using clock = std::chrono::steady_clock;
    bool forever_;
    clock::time_point deadline_;
};

}  // namespace xferbar::door
