// The scan for a period of days and for the top lists: each piece read for its date and
// its caller, where the door's own scan only counts marks. The transfers are the door's
// (a piece each, an upload when it holds "U/L", the user's when it holds the user name);
// a period counts only the pieces whose first six characters are the YYMMDD of a day in it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/byte_source.hpp"
#include "report/scan/activity.hpp"
#include "report/scan/caller_table.hpp"
#include "report/scan/log_day.hpp"

namespace report {

// The days a period counts, both included.
struct day_range {
    day_number first;
    day_number last;
};

struct tally_request {
    std::string_view user;
    // Only the pieces dated in it; every piece without it.
    std::optional<day_range> days;
    // Whether the user's transfers are counted, and whether each caller's.
    bool user_counts = true;
    bool callers = false;
};

struct log_tally {
    // The transfers counted, of the whole BBS and of the user; the period dates are left
    // empty: the days counted are below.
    activity counted;
    // The first and the last day among the transfers counted, or nothing when none has a
    // readable date.
    std::optional<day_range> span;
    // With `callers`: every caller named by a transfer counted, in no order.
    std::vector<caller_count> callers;
};

log_tally tally_log(xferbar::dos::byte_source& log, const tally_request& request);

}  // namespace report
