// The date places of the piece reader's buffer, the only ones the date rule reads: each
// piece overwrites as many of them as it has characters and puts its terminating zero
// after them, and places past that zero keep what an earlier, longer piece left.
#pragma once

#include <array>
#include <cstddef>

#include "log_format.hpp"

namespace report {

class period_tracker {
  public:
    // A piece of `chars` raw characters from `text`, then its newline if `newline`.
    void take(const char* text, std::size_t chars, bool newline) {
        const std::size_t length = chars + (newline ? 1 : 0);
        for (std::size_t i = 0; i < places_.size() && i < length; ++i) {
            places_[i] = i < chars ? text[i] : '\n';
        }
        if (length < places_.size()) {
            places_[length] = '\0';
        }
    }

    period_date date() const { return date_from(places_.data()); }

  private:
    std::array<char, date_places> places_{};
};

}  // namespace report
