#include "report/scan/log_tally.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "name_rule.hpp"
#include "piece_walk.hpp"
#include "transfer_fields.hpp"

namespace report {
namespace {

// Whether the piece holds the user name as the door's scan finds it.
class user_match {
  public:
    explicit user_match(std::string_view name) : rule_(rule_for(name)) {}

    bool holds(const piece_text& piece) const {
        const std::string_view name = rule_.text;
        switch (rule_.match) {
            case name_match::every_piece:
                return true;
            case name_match::no_piece:
                return false;
            case name_match::substring:
                // Each of its first characters, found with memchr, then the rest compared:
                // memmem readies a table for every search, which costs more than a piece.
                return std::string_view(piece.text, piece.body).find(name) !=
                       std::string_view::npos;
            case name_match::line_ending:
                return piece.newline_seen && piece.body >= name.size() &&
                       std::memcmp(piece.text + piece.body - name.size(), name.data(),
                                   name.size()) == 0;
        }
        return false;
    }

  private:
    name_rule rule_;
};

// The day of a piece whose date cannot be read.
constexpr day_number no_day = std::numeric_limits<day_number>::min();

class tally_counter {
  public:
    explicit tally_counter(const tally_request& request)
        : filtered_(request.days.has_value()),
          first_(request.days ? request.days->first : 0),
          last_(request.days ? request.days->last : 0),
          user_counts_(request.user_counts),
          callers_wanted_(request.callers),
          user_(request.user) {}

    void operator()(const piece_text& piece) {
        const day_number day = day_of_piece(piece);
        if (filtered_ && (day == no_day || day < first_ || day > last_)) {
            return;
        }
        if (day != no_day) {
            earliest_ = std::min(earliest_, day);
            latest_ = std::max(latest_, day);
        }
        bool upload = false;
        if (callers_wanted_) {
            const transfer_fields fields = read_transfer(piece.text, piece.body, piece.slashes);
            upload = fields.upload;
            if (!fields.caller_field.empty()) {
                callers_.add(fields.caller_field, upload);
            }
        } else {
            upload = holds_upload(piece.text, piece.body, piece.slashes);
        }
        // Transfers and uploads are counted, the downloads worked out at the end: a quarter
        // of the lines are uploads, in no order a branch could foresee, and a counter chosen
        // by the direction would wait for it.
        activity& counted = found_.counted;
        counted.uploaded += upload;
        ++counted.total;
        if (user_counts_ && user_.holds(piece)) {
            counted.user_uploaded += upload;
            ++counted.user_total;
        }
    }

    log_tally finish() {
        activity& counted = found_.counted;
        counted.downloaded = counted.total - counted.uploaded;
        counted.user_downloaded = counted.user_total - counted.user_uploaded;
        if (earliest_ <= latest_) {
            found_.span = day_range{earliest_, latest_};
        }
        found_.callers = callers_.take();
        return std::move(found_);
    }

  private:
    // A log's lines come a day at a time, so the date of the piece before is kept: most
    // pieces only compare their six places with it. Kept as plain numbers, not optional
    // ones, which the compiler would put together in memory for every piece.
    day_number day_of_piece(const piece_text& piece) {
        if (piece.chars < date_places) {
            return no_day;
        }
        if (std::memcmp(piece.text, last_places_.data(), date_places) != 0) {
            std::memcpy(last_places_.data(), piece.text, date_places);
            last_day_ = piece_day(piece.text, piece.chars).value_or(no_day);
        }
        return last_day_;
    }

    const bool filtered_;
    const day_number first_;
    const day_number last_;
    const bool user_counts_;
    const bool callers_wanted_;
    user_match user_;
    caller_table callers_;
    log_tally found_;
    day_number earliest_ = std::numeric_limits<day_number>::max();
    day_number latest_ = std::numeric_limits<day_number>::min();
    // Never the places of a readable date, so that the first piece reads its own.
    std::array<char, date_places> last_places_{};
    day_number last_day_ = no_day;
};

}  // namespace

log_tally tally_log(xferbar::dos::byte_source& log, const tally_request& request) {
    tally_counter counter(request);
    piece_walk(log).walk(counter);
    return counter.finish();
}

}  // namespace report
