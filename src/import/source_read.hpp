// The one face every reader of a BBS's logs fills: the transfers it found, the days its
// source holds, and how many lines looked like transfers but could not be read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "import/civil_date.hpp"
#include "import/transfer.hpp"

namespace import {

// Where a run's transfers go instead of the reader's own list: the import sorts them on disk.
class transfer_sink {
  public:
    virtual ~transfer_sink() = default;
    // `from` numbers the source file (or database) the transfer was read from: equal
    // transfers of one file are as many transfers, those of two files may be one.
    virtual void take(const transfer& found, std::uint32_t from) = 0;
    // A sink for one of `parts` threads that read source files side by side, or none when
    // this sink takes its transfers on one thread only; take_part takes back what it took.
    virtual bool takes_parts() const { return false; }
    virtual std::unique_ptr<transfer_sink> part(std::size_t /*parts*/) { return nullptr; }
    virtual void take_part(std::unique_ptr<transfer_sink> /*part*/) {}
};

// Looks names up by view, so that noting a caller already known costs no copy.
struct name_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};
using name_set = std::unordered_set<std::string, name_hash, std::equal_to<>>;

class source_read {
  public:
    // A reader may keep `found` from transfer to transfer, its memory taken once.
    void add(const transfer& found) {
        saw_from(found.date, found.order_seconds > 0 ? found.order_seconds / 60 : 0);
        know(found.caller);
        const std::uint64_t key = shown_key(found);
        highest_key_ = std::max(highest_key_, key);
        if (!replaying_) {
            lowest_new_key_ = std::min(lowest_new_key_, key);
        }
        if (sink_ != nullptr) {
            sink_->take(found, from_);
        } else {
            transfers_.push_back(found);
        }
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
    // wherever their name stands, so no other caller's file name may hold it. Readers note a
    // caller where a session opens, so the count of these calls also marks where one does.
    void saw_caller(std::string_view name) {
        ++callers_noted_;
        know(name);
    }
    void unreadable(std::size_t lines = 1) {
        if (!replaying_) {
            unreadable_ += lines;
        }
    }
    // The file that the lines given to unreadable_line come from.
    void reading(const std::filesystem::path& file) { reading_ = file.string(); }
    // A line that carries a transfer's code or verb but could not be read: counted, and the
    // first kept with its file, so that a wording the readers do not know is never lost
    // without a word.
    void unreadable_line(std::string_view line) {
        if (first_unreadable_.empty() && !replaying_) {
            first_unreadable_ =
                reading_.empty() ? std::string(line) : reading_ + ": " + std::string(line);
            first_unreadable_from_ = from_;
        }
        unreadable();
    }

    // Takes in what `part` read of other source files on a thread of its own: its callers,
    // days and unreadable lines (the first of them by the order of the files).
    void absorb(const source_read& part) {
        if (part.first_day_) {
            saw_from(*part.first_day_, part.first_minutes_);
        }
        for (const std::string& caller : part.callers_) {
            know(caller);
        }
        unreadable_ += part.unreadable_;
        if (!part.first_unreadable_.empty() &&
            (first_unreadable_.empty() || part.first_unreadable_from_ < first_unreadable_from_)) {
            first_unreadable_ = part.first_unreadable_;
            first_unreadable_from_ = part.first_unreadable_from_;
        }
    }

    // A transfer whose caller only a later line tells: held, with the line it came from and
    // whether that line was read again, until the reader gives it its caller or finds that
    // none can be known.
    void hold(const transfer& found, std::string_view line) {
        held_.push_back({found, std::string(line), replaying_});
    }
    bool holds() const { return !held_.empty(); }
    // The held transfers as `caller`'s. A run that read a held line before but not the line
    // that gives its caller could not give it: it gives it now, as a new one.
    void give_held(std::string_view caller) {
        const bool replaying = replaying_;
        for (held_transfer& h : held_) {
            h.replaying = h.replaying && replaying;
        }
        for_each_held([this, caller](held_transfer& h) {
            h.found.caller = caller;
            add(h.found);
        });
    }
    // The held transfers' lines as unreadable: their caller cannot be known (counted once,
    // by the run that read them first).
    void report_held() {
        for_each_held([this](const held_transfer& h) { unreadable_line(h.line); });
    }

    // Sends the transfers to `sink` from now on instead of keeping them.
    void send_to(transfer_sink* sink) { sink_ = sink; }
    transfer_sink* sink() const { return sink_; }
    // While replaying, lines read before are read again: their transfers count against
    // the log as the file's own, but their unreadable lines were counted when first read.
    void replaying(bool on) { replaying_ = on; }
    // The transfers from now on come from the source file numbered `from`.
    void reading_from(std::uint32_t from) {
        from_ = from;
        highest_key_ = 0;
        lowest_new_key_ = UINT64_MAX;
    }
    // The highest shown_key of the transfers since reading_from, and the lowest of those
    // read while not replaying (UINT64_MAX when none was).
    std::uint64_t highest_key() const { return highest_key_; }
    std::uint64_t lowest_new_key() const { return lowest_new_key_; }
    std::size_t callers_noted() const { return callers_noted_; }

    const std::vector<transfer>& transfers() const { return transfers_; }
    std::vector<transfer>& transfers() { return transfers_; }
    const std::optional<civil_date>& first_day() const { return first_day_; }
    // Minutes after midnight from which the source holds its first day; 0 for the whole day.
    int first_minutes() const { return first_minutes_; }
    const name_set& callers() const { return callers_; }
    std::size_t unreadable_count() const { return unreadable_; }
    // "FILE: LINE" of the first line given to unreadable_line; empty when there was none.
    const std::string& first_unreadable() const { return first_unreadable_; }

  private:
    struct held_transfer {
        transfer found;
        std::string line;
        bool replaying;
    };

    template <typename Use>
    void for_each_held(const Use& use) {
        const bool replaying = replaying_;
        for (held_transfer& h : held_) {
            replaying_ = h.replaying;
            use(h);
        }
        held_.clear();
        replaying_ = replaying;
    }

    // A session's transfers name its caller over and over: the last one is not looked up.
    void know(std::string_view name) {
        if (name.empty() || name == last_known_) {
            return;
        }
        if (!callers_.contains(name)) {
            callers_.emplace(name);
        }
        last_known_ = name;
    }

    std::vector<transfer> transfers_;
    std::optional<civil_date> first_day_;
    int first_minutes_ = 0;
    name_set callers_;
    std::string last_known_;
    std::size_t unreadable_ = 0;
    std::string reading_;
    std::string first_unreadable_;
    std::uint32_t first_unreadable_from_ = 0;
    std::size_t callers_noted_ = 0;
    transfer_sink* sink_ = nullptr;
    bool replaying_ = false;
    std::uint32_t from_ = 0;
    std::uint64_t highest_key_ = 0;
    std::uint64_t lowest_new_key_ = UINT64_MAX;
    std::vector<held_transfer> held_;
};

// A source that cannot be read at all: its message is the whole line said to the sysop.
class source_error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A reader of one log file's lines, made fresh for each file read from its start or from
// the start of a session.
class line_reader {
  public:
    virtual ~line_reader() = default;
    virtual void line(std::string_view text) = 0;
};

// The line_reader of a reader class made from a file's day and the import's `found`.
template <typename Reader>
class line_reader_of : public line_reader {
  public:
    line_reader_of(std::optional<civil_date> day, source_read& found) : reader_(made(day, found)) {}
    void line(std::string_view text) override { reader_.line(text); }

  private:
    // Readers of logs whose lines carry their own dates take no day.
    static Reader made(std::optional<civil_date> day, source_read& found) {
        if constexpr (std::is_constructible_v<Reader, std::optional<civil_date>, source_read&>) {
            return Reader(day, found);
        } else {
            return Reader(found);
        }
    }

    Reader reader_;
};

using reader_maker = std::unique_ptr<line_reader> (*)(std::optional<civil_date> day,
                                                      source_read& found);

}  // namespace import
