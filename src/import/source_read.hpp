// The one face every reader of a BBS's logs fills: the transfers it found, the days its
// source holds, and how many lines looked like transfers but could not be read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "import/civil_date.hpp"
#include "import/transfer.hpp"

namespace import {

class source_read {
  public:
    void add(transfer found) {
        saw_from(found.date, found.order_seconds > 0 ? found.order_seconds / 60 : 0);
        saw_caller(found.caller);
        transfers_.push_back(std::move(found));
    }
    // A day the source holds, with or without transfers on it.
    void saw_day(civil_date day) { saw_from(day, 0); }
    // A day the source holds only from `minutes` after midnight on: a source that drops its
    // rows by age has lost the early part of its oldest day.
    void saw_from(civil_date day, int minutes) {
        if (!first_day_ || day < *first_day_) {
            first_day_ = day;
            first_minutes_ = minutes;
        } else if (day == *first_day_ && minutes < first_minutes_) {
            first_minutes_ = minutes;
        }
    }
    // A caller the source names, with or without transfers: the door counts a line for them
    // wherever their name stands, so no other caller's file name may hold it.
    void saw_caller(std::string_view name) {
        if (!name.empty()) {
            callers_.emplace(name);
        }
    }
    void unreadable(std::size_t lines = 1) { unreadable_ += lines; }
    // The file that the lines given to unreadable_line come from.
    void reading(const std::filesystem::path& file) { reading_ = file.string(); }
    // A line that carries a transfer's code or verb but could not be read: counted, and the
    // first kept with its file, so that a wording the readers do not know is never lost
    // without a word.
    void unreadable_line(std::string_view line) {
        if (first_unreadable_.empty()) {
            first_unreadable_ =
                reading_.empty() ? std::string(line) : reading_ + ": " + std::string(line);
        }
        unreadable();
    }

    const std::vector<transfer>& transfers() const { return transfers_; }
    std::vector<transfer>& transfers() { return transfers_; }
    const std::optional<civil_date>& first_day() const { return first_day_; }
    // Minutes after midnight from which the source holds its first day; 0 for the whole day.
    int first_minutes() const { return first_minutes_; }
    const std::unordered_set<std::string>& callers() const { return callers_; }
    std::size_t unreadable_count() const { return unreadable_; }
    // "FILE: LINE" of the first line given to unreadable_line; empty when there was none.
    const std::string& first_unreadable() const { return first_unreadable_; }

  private:
    std::vector<transfer> transfers_;
    std::optional<civil_date> first_day_;
    int first_minutes_ = 0;
    std::unordered_set<std::string> callers_;
    std::size_t unreadable_ = 0;
    std::string reading_;
    std::string first_unreadable_;
};

// A source that cannot be read at all: its message is the whole line said to the sysop.
class source_error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads every log of one BBS under `source` into `found`; throws source_error.
using reader = void (*)(const std::filesystem::path& source, source_read& found);

}  // namespace import
