// The first six positions of the piece reader's buffer, the only ones the date rule reads:
// each piece overwrites as many of them as it has characters and puts its terminating zero
// after them, and positions past that zero keep what an earlier, longer piece left.
#pragma once

#include <array>
#include <cstddef>

#include "report/activity.hpp"

namespace report {

class period_tracker {
  public:
    static constexpr std::size_t positions = 6;

    // A piece of `chars` raw characters from `text`, then its newline if `newline`.
    void take(const char* text, std::size_t chars, bool newline) {
        const std::size_t length = chars + (newline ? 1 : 0);
        for (std::size_t i = 0; i < head_.size() && i < length; ++i) {
            head_[i] = i < chars ? text[i] : '\n';
        }
        if (length < head_.size()) {
            head_[length] = '\0';
        }
    }

    // YYMMDD becomes MM/DD/YY.
    period_date date() const {
        return {head_[2], head_[3], '/', head_[4], head_[5], '/', head_[0], head_[1], '\0'};
    }

  private:
    std::array<char, positions> head_{};
};

}  // namespace report
