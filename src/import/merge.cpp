#include "import/merge.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "files_log/files_log.hpp"
#include "import/log_line.hpp"
#include "import/source_files.hpp"
#include "import/text_fields.hpp"
#include "platform/end_of_file_mark.hpp"

namespace import {
namespace {

constexpr std::string_view line_end = "\r\n";
constexpr std::size_t scan_block = std::size_t{1} << 20U;
// Past this many old lines in one minute, only lines that agree exactly are looked for.
constexpr std::size_t widest_cut_match = 4096;
constexpr std::uint64_t no_key = std::numeric_limits<std::uint64_t>::max();

// What of a line says which transfer it is, the day and time shown aside: the direction,
// the caller and the file, exactly as the line holds them, but for the padding an older
// release kept in an 8.3 name as the BBS padded it ("FOO     .ZIP" is "FOO.ZIP").
std::string line_key(const log_entry& entry) {
    std::string key(1, entry.dir == direction::upload ? 'U' : 'D');
    key += entry.caller;
    key += '\0';
    std::string file;
    assign_unpadded(file, entry.file);
    key += file;
    return key;
}

// Where the file name's space starts in `line` (`entry`, the same parsed): the line's date,
// time, caller and direction come before it.
std::size_t head_size(std::string_view line, const log_entry& entry) {
    return entry.file.empty() ? line.size()
                              : static_cast<std::size_t>(entry.file.data() - line.data()) - 1;
}

std::uint64_t key_of_entry(const log_entry& entry) {
    return order_key(*entry.date, entry.minutes >= 0 ? entry.minutes * 60 : -1);
}

// What says which transfer a source's record is, its day and time shown aside: the time to
// the second, the direction, the caller and the file, as the reader gives them.
void record_key(const transfer& t, std::string& key) {
    key.assign(reinterpret_cast<const char*>(&t.order_seconds), sizeof t.order_seconds);
    key += t.dir == direction::upload ? 'U' : 'D';
    key += t.caller;
    key += '\0';
    key += t.file;
}

// The old lines of the day and time shown that the merge stands at.
class old_group {
  public:
    void add(std::uint64_t group, const log_entry& entry) {
        if (group != group_) {
            group_ = group;
            lines_.clear();
            exact_.clear();
        }
        if (entry.is_transfer) {
            lines_.push_back(old_line{line_key(entry), entry.dir, std::string(entry.caller),
                                      std::string(entry.file), false});
            exact_.emplace(lines_.back().key, lines_.size() - 1);
        }
    }
    std::uint64_t group() const { return group_; }
    bool empty() const { return lines_.empty(); }

    // Takes up to `wanted` unused old lines that hold the transfer written as `line`
    // (`entry`, the same parsed): those that agree exactly, then those of the same caller and
    // direction whose file name was written otherwise when fewer callers were known
    // (`written_so_now` says whether an old line's file name would now be written as this
    // one is). Returns how many it took.
    template <typename WrittenSoNow>
    std::size_t take(const log_entry& entry, std::size_t wanted, WrittenSoNow&& written_so_now) {
        std::size_t taken = 0;
        const auto [first, last] = exact_.equal_range(line_key(entry));
        for (auto it = first; it != last && taken < wanted;) {
            lines_[it->second].used = true;
            it = exact_.erase(it);
            ++taken;
        }
        if (taken == wanted || lines_.size() > widest_cut_match) {
            return taken;
        }
        for (old_line& old : lines_) {
            if (taken < wanted && !old.used && old.dir == entry.dir && old.caller == entry.caller &&
                old.file != entry.file && written_so_now(old.file)) {
                old.used = true;
                forget(old);
                ++taken;
            }
        }
        return taken;
    }

  private:
    struct old_line {
        std::string key;
        direction dir;
        std::string caller;
        std::string file;
        bool used;
    };

    void forget(const old_line& old) {
        const auto [first, last] = exact_.equal_range(old.key);
        for (auto it = first; it != last; ++it) {
            if (&lines_[it->second] == &old) {
                exact_.erase(it);
                return;
            }
        }
    }

    std::uint64_t group_ = no_key;
    std::vector<old_line> lines_;
    std::unordered_multimap<std::string, std::size_t> exact_;
};

// Where the merge starts: just after the last line, counted from the log's end, dated
// before `day`. Everything before it is copied as it stands.
std::uint64_t start_of_day(int fd, std::uint64_t size, civil_date day) {
    std::uint64_t later_line = size;  // the start of the line after the one looked at
    std::string block;
    for (std::uint64_t pos = size; pos > 0;) {
        const std::uint64_t from = pos > scan_block ? pos - scan_block : 0;
        // The block reaches past `pos` by a date's places, to read the date of a line that
        // starts just before it.
        const std::uint64_t to = std::min(size, pos + files_log::date_places);
        if (read_at(fd, from, static_cast<std::size_t>(to - from), block) != 0) {
            return 0;
        }
        const auto line_date = [&](std::uint64_t start) {
            return date_of_yymmdd(std::string_view(block).substr(
                static_cast<std::size_t>(start - from), files_log::date_places));
        };
        for (std::uint64_t at = pos; at > from; --at) {
            if (block[static_cast<std::size_t>(at - 1 - from)] != '\n' || at >= size) {
                continue;
            }
            if (const auto date = line_date(at); date && *date < day) {
                return later_line;
            }
            later_line = at;
        }
        if (from == 0) {
            if (const auto date = line_date(0); date && *date < day) {
                return later_line;
            }
        }
        pos = from;
    }
    return 0;
}

class log_merger {
  public:
    log_merger(transfer_store& news, const caller_names& callers, new_file& out, source_read& found)
        : news_(news), callers_(callers), out_(out), found_(found) {
        have_new_ = news_.next(next_);
    }

    // The line lies in `fd` from `start` to `end`, with its line end: a line longer than a
    // read gives is copied from there whole.
    void old_line(std::string_view line, bool whole, int fd, std::uint64_t start,
                  std::uint64_t end) {
        const log_entry entry = entry_of_line(line);
        if (entry.date) {
            last_key_ = key_of_entry(entry);
        }
        // An undated line keeps its place after the line before it.
        while (have_new_ && news_key() < last_key_) {
            new_group(last_key_);
        }
        if (entry.date) {
            group_.add(last_key_, entry);
        }
        end_dangling_line();
        if (end - start > line.size() + line_end.size()) {
            out_.copy(fd, start, end - start);
        } else {
            out_.write(line);
            if (whole) {
                out_.write(line.data()[line.size()] == '\r' ? line_end : "\n");
            }
        }
        dangling_ = !whole;
    }

    std::size_t finish() {
        while (have_new_) {
            new_group(no_key);
        }
        return added_;
    }

  private:
    std::uint64_t news_key() const { return order_key(next_.t.date, next_.t.order_seconds); }

    void end_dangling_line() {
        if (dangling_) {
            out_.write(line_end);
            dangling_ = false;
        }
    }

    // The new transfers of one day and time shown that go before `limit`, less those that
    // old lines hold. Records that agree exactly are as many transfers when one file gives
    // them and one transfer when several files do: a line is wanted as often as the file
    // that holds its record most often holds it, and old lines of that day, time and
    // transfer count against it.
    void new_group(std::uint64_t limit) {
        const std::uint64_t group = shown_key(next_.t);
        std::size_t count = 0;
        bool one_file = true;
        while (have_new_ && shown_key(next_.t) == group && news_key() < limit) {
            if (count == lines_.size()) {
                lines_.emplace_back();
                keys_.emplace_back();
                froms_.emplace_back();
            }
            if (write_log_line(next_.t, callers_, lines_[count], head_)) {
                one_file = one_file && (count == 0 || next_.from == froms_[0]);
                froms_[count] = next_.from;
                record_key(next_.t, keys_[count]);
                ++count;
            } else {
                found_.unreadable();
            }
            have_new_ = news_.next(next_);
        }
        const bool old_lines = group == group_.group() && !group_.empty();
        if (one_file && !old_lines) {
            for (std::size_t i = 0; i < count; ++i) {
                write_new(lines_[i]);
            }
            return;
        }
        count_most(count);
        if (old_lines) {
            write_wanted(count);
            return;
        }
        // No old line holds any: each record as often as the file holding it most does.
        written_.assign(most_.size(), 0);
        for (std::size_t i = 0; i < count; ++i) {
            if (written_[rank_[i]] < most_[rank_[i]]) {
                ++written_[rank_[i]];
                write_new(lines_[i]);
            }
        }
    }

    // The group's lines, each as often as it is wanted and the old lines do not hold it.
    void write_wanted(std::size_t count) {
        wanted_.clear();
        for (std::size_t i = 0; i < count; ++i) {
            if (first_of_rank_[rank_[i]] == i) {
                wanted_[lines_[i]] += most_[rank_[i]];
            }
        }
        for (auto& [line, wanted] : wanted_) {
            const log_entry entry = entry_of_line(line);
            wanted -= group_.take(entry, wanted, [&](std::string_view old_file) {
                return (old_file.size() > entry.file.size() && old_file.starts_with(entry.file) &&
                        cut_here(line, entry, old_file)) ||
                       disarmed_here(line, entry, old_file) ||
                       cut_by_an_older_release(line, entry, old_file);
            });
        }
        for (std::size_t i = 0; i < count; ++i) {
            const auto it = wanted_.find(lines_[i]);
            if (it->second > 0) {
                --it->second;
                write_new(lines_[i]);
            }
        }
    }

    // For each record of the group its rank among the records that differ (rank_), and for
    // each rank the most often one file holds it (most_) and its first record.
    void count_most(std::size_t count) {
        order_.resize(count);
        hashes_.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            order_[i] = i;
            hashes_[i] = std::hash<std::string>{}(keys_[i]);
        }
        std::sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
            if (hashes_[a] != hashes_[b]) {
                return hashes_[a] < hashes_[b];
            }
            const int order = keys_[a].compare(keys_[b]);
            return order != 0 ? order < 0 : froms_[a] != froms_[b] ? froms_[a] < froms_[b] : a < b;
        });
        rank_.resize(count);
        most_.clear();
        first_of_rank_.clear();
        const auto same = [this](std::size_t a, std::size_t b) {
            return hashes_[a] == hashes_[b] && keys_[a] == keys_[b];
        };
        for (std::size_t i = 0; i < count;) {
            std::size_t most = 0;
            std::size_t end = i;
            std::size_t first = order_[i];
            while (end < count && same(order_[end], order_[i])) {
                std::size_t run = end;
                while (run < count && same(order_[run], order_[i]) &&
                       froms_[order_[run]] == froms_[order_[end]]) {
                    rank_[order_[run]] = most_.size();
                    first = std::min(first, order_[run]);
                    ++run;
                }
                most = std::max(most, run - end);
                end = run;
            }
            most_.push_back(most);
            first_of_rank_.push_back(first);
            i = end;
        }
    }

    // Whether `line`, whose file name is a start of `longer`, is what an old line with the
    // name `longer` is now written as: cut before another caller's name.
    bool cut_here(std::string_view line, const log_entry& entry, std::string_view longer) const {
        const std::size_t head = head_size(line, entry);
        std::string whole(line.substr(0, head));
        whole += ' ';
        whole += longer;
        const std::size_t other = callers_.first_other(whole, head, entry.caller, entry.caller);
        if (other == std::string::npos) {
            return false;
        }
        const std::size_t cut = std::max(other, head);
        return cut == line.size() || (cut == head + 1 && line.size() == head);
    }

    // Whether `line` is what an old line of the same head with the file name `old_file` is
    // now written as: another caller's name known since disarmed in it.
    bool disarmed_here(std::string_view line, const log_entry& entry,
                       std::string_view old_file) const {
        const std::size_t head = head_size(line, entry);
        std::string now(line.substr(0, head));
        append_file(now, old_file, entry.dir, entry.caller,
                    static_cast<std::size_t>(entry.caller.data() - line.data()), callers_);
        return now == line;
    }

    // Whether an old line whose file name `old_file` is a start of this line's is what an
    // older release wrote for it: it cut the name before another caller's name, which this
    // one disarms (its first space an underscore, or its first letter's case changed).
    bool cut_by_an_older_release(std::string_view line, const log_entry& entry,
                                 std::string_view old_file) const {
        if (old_file.empty() || old_file.size() >= entry.file.size() ||
            !entry.file.starts_with(old_file)) {
            return false;
        }
        const std::size_t head = head_size(line, entry);
        const std::size_t name_at = entry.file.find_first_not_of(' ', old_file.size());
        if (name_at == std::string_view::npos) {
            return false;
        }
        for (const bool by_space : {true, false}) {
            std::string whole(line.substr(0, head + 1));
            whole += entry.file;
            if (!undo_disarming(whole, head + 1 + name_at, by_space)) {
                continue;
            }
            const std::size_t other = callers_.first_other(whole, head, entry.caller, entry.caller);
            if (other == head + 1 + name_at) {
                return true;
            }
        }
        return false;
    }

    void write_new(std::string_view line) {
        end_dangling_line();
        out_.write(line);
        out_.write(line_end);
        ++added_;
    }

    transfer_store& news_;
    const caller_names& callers_;
    new_file& out_;
    source_read& found_;
    stored_transfer next_;
    bool have_new_ = false;
    std::uint64_t last_key_ = 0;
    old_group group_;
    bool dangling_ = false;
    std::size_t added_ = 0;
    // One group's lines and records, kept from group to group: lines_ holds as many lines
    // as the largest group had, their memory taken once.
    std::vector<std::string> lines_;
    line_head head_;
    std::vector<std::string> keys_;
    std::vector<std::uint32_t> froms_;
    std::vector<std::size_t> hashes_;
    std::vector<std::size_t> order_;
    std::vector<std::size_t> rank_;
    std::vector<std::size_t> most_;
    std::vector<std::size_t> first_of_rank_;
    std::vector<std::size_t> written_;
    std::unordered_map<std::string_view, std::size_t> wanted_;
};

}  // namespace

log_entry entry_of_line(std::string_view line) {
    log_entry entry;
    entry.date = date_of_yymmdd(line);
    if (!entry.date) {
        return entry;
    }
    std::string_view rest = line.substr(files_log::date_places);
    const std::size_t up = find_word(rest, files_log::upload_marker);
    const std::size_t down = find_word(rest, files_log::download_marker);
    const std::size_t marker = std::min(up, down);
    std::string_view head = marker == std::string_view::npos ? rest : rest.substr(0, marker);
    std::string_view after_clock = head;
    const std::string_view first = next_word(after_clock);
    if (const int minutes = minutes_of_clock(first); minutes >= 0) {
        entry.minutes = minutes;
        head = after_clock;
    } else if (const int seconds = seconds_of_clock(first); seconds >= 0) {
        entry.minutes = seconds / 60;
        head = after_clock;
    }
    if (marker == std::string_view::npos) {
        return entry;
    }
    entry.is_transfer = true;
    entry.dir = marker == up ? direction::upload : direction::download;
    entry.caller = trim(head);
    constexpr std::size_t marker_size = files_log::upload_marker.size();
    entry.file = trim(rest.substr(std::min(rest.size(), marker + marker_size)));
    return entry;
}

std::uint64_t end_of_log(int fd, std::uint64_t size) {
    std::string block;
    for (std::uint64_t at = 0; at < size;) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(scan_block, size - at));
        if (read_at(fd, at, want, block) != 0 || block.empty()) {
            return at;
        }
        if (const void* mark =
                std::memchr(block.data(), xferbar::dos::end_of_file_mark, block.size())) {
            return at + static_cast<std::uint64_t>(static_cast<const char*>(mark) - block.data());
        }
        at += block.size();
    }
    return size;
}

void callers_of_log(int fd, std::uint64_t size, name_set& callers) {
    std::string buffer;
    line_cursor lines(fd, 0, buffer, size);
    std::string_view line;
    std::uint64_t start = 0;
    bool whole = false;
    while (lines.next(line, start, whole)) {
        const log_entry entry = entry_of_line(line);
        if (entry.is_transfer && !entry.caller.empty() && !callers.contains(entry.caller)) {
            callers.emplace(entry.caller);
        }
    }
}

std::size_t merge_log(int old_fd, std::uint64_t old_size, transfer_store& news,
                      const caller_names& callers, new_file& out, source_read& found) {
    civil_date first_day;
    const bool any = news.peek_day(first_day);
    std::uint64_t from = 0;
    if (old_fd >= 0 && old_size > 0) {
        from = any ? start_of_day(old_fd, old_size, first_day) : old_size;
        out.copy(old_fd, 0, from);
    }
    log_merger merger(news, callers, out, found);
    if (old_fd >= 0) {
        std::string buffer;
        line_cursor lines(old_fd, from, buffer, old_size);
        std::string_view line;
        std::uint64_t start = 0;
        bool whole = false;
        while (lines.next(line, start, whole)) {
            merger.old_line(line, whole, old_fd, start, lines.position());
        }
        if (lines.error() != 0) {
            throw write_error("cannot read the old log");
        }
    }
    return merger.finish();
}

}  // namespace import
