// The period as the walk over the blocks finds it: the start date from the log's first
// piece, and the date places the pieces leave, up to the last.
//
// Most pieces set every date place, and only the last of them before a shorter piece (or
// the end of a block, whose bytes then move) counts, so such a piece is kept pending and
// applied only when needed: ordinary pieces cost nothing here.
#pragma once

#include <optional>

#include "log_format.hpp"
#include "period_tracker.hpp"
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
            places_.take(bytes + p.start, p.end - p.start, p.newline);
        }
        if (first) {
            flush(bytes);
            start_ = places_.date();
        }
    }

    // The last of a stretch of pieces counted at once, when it sets every date place.
    void pend(const piece& p) { pending_ = p; }

    // A whole line of the block `bytes`, after what is pending.
    void take_line(const char* bytes, const piece& line) {
        places_.take(bytes + line.start, line.end - line.start, true);
    }

    // Applies the pending piece of the block `bytes`.
    void flush(const char* bytes) {
        if (pending_) {
            places_.take(bytes + pending_->start, pending_->end - pending_->start,
                         pending_->newline);
            pending_.reset();
        }
    }

    period_date start() const { return start_; }
    // Once the last block is flushed.
    period_date end() const { return places_.date(); }

  private:
    period_tracker places_;
    std::optional<piece> pending_;
    period_date start_{};
};

}  // namespace report
