// The period as the walk over the blocks finds it: the start date from the log's first
// piece, and the date places the pieces leave, up to the last.
//
// The date places are the first six places of the piece reader's buffer, the only ones
// the date rule reads: each piece overwrites as many of them as it has characters and puts
// its terminating zero after them, and places past that zero keep what an earlier, longer
// piece left. Most pieces set every date place, and only the last of them before a shorter
// piece (or the end of a block, whose bytes then move) counts, so such a piece is kept
// pending and applied only when needed: ordinary pieces cost nothing here.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "log_format.hpp"
#include "piece.hpp"
#include "report/scan/activity.hpp"

namespace report {

class log_period {
  public:
    // The piece `p` of the block `bytes`, counted one at a time; `first` when it is the
    // log's first piece.
    void count(const char* bytes, const piece& p, bool first) {
        if (p.chars() >= date_places) {
            pending_ = p;
        } else {
            flush(bytes);
            take(bytes, p);
        }
        if (first) {
            flush(bytes);
            start_ = date_from(places_.data());
        }
    }

    // The last of a stretch of pieces counted at once, when it sets every date place.
    void pend(const piece& p) { pending_ = p; }

    // A piece of the block `bytes`, after what is pending.
    void take(const char* bytes, const piece& p) {
        const char* text = bytes + p.start;
        const std::size_t chars = p.end - p.start;
        const std::size_t length = p.chars();
        for (std::size_t i = 0; i < places_.size() && i < length; ++i) {
            places_[i] = i < chars ? text[i] : '\n';
        }
        if (length < places_.size()) {
            places_[length] = '\0';
        }
    }

    // Applies the pending piece of the block `bytes`.
    void flush(const char* bytes) {
        if (pending_) {
            take(bytes, *pending_);
            pending_.reset();
        }
    }

    period_date start() const { return start_; }
    // Once the last block is flushed.
    period_date end() const { return date_from(places_.data()); }

  private:
    std::array<char, date_places> places_{};
    std::optional<piece> pending_;
    period_date start_{};
};

}  // namespace report
