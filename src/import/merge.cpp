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
#include "platform/ascii_case.hpp"
#include "platform/end_of_file_mark.hpp"

namespace import {
namespace {

constexpr std::string_view line_end = "\r\n";
constexpr std::size_t scan_block = std::size_t{1} << 20U;
// Past this many old lines in one minute, only exact matches are looked for.
constexpr std::size_t widest_loose_match = 4096;
constexpr std::uint64_t no_key = std::numeric_limits<std::uint64_t>::max();

bool is_name_char(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           byte >= 0x80;
}

// What of a line says which transfer it is, in forms that survive a change in how a name is
// written: the caller's letters and digits alone (MARY JONES, Mary Jones; Mr*X, MrX), the
// caller's words (Mary Jones SSH after Mary Jones), and the file's name in lower case.
struct transfer_marks {
    direction dir = direction::download;
    std::string squeezed;
    std::string words;
    std::string file;
};

transfer_marks marks_of(const log_entry& entry) {
    transfer_marks marks;
    marks.dir = entry.dir;
    bool gap = false;
    for (const char c : entry.caller) {
        if (is_name_char(c)) {
            marks.squeezed += xferbar::dos::ascii_lower(c);
            if (gap && !marks.words.empty()) {
                marks.words += ' ';
            }
            marks.words += xferbar::dos::ascii_lower(c);
            gap = false;
        } else {
            gap = true;
        }
    }
    // An older release wrote an 8.3 name as the BBS padded it ("FOO     .ZIP").
    assign_unpadded(marks.file, entry.file);
    for (char& c : marks.file) {
        c = xferbar::dos::ascii_lower(c);
    }
    return marks;
}

// A file's name cut shorter in one line than in the other is the same file.
bool same_file(const std::string& a, const std::string& b) {
    const std::size_t shorter = std::min(a.size(), b.size());
    return a.compare(0, shorter, b, 0, shorter) == 0;
}

bool words_start(const std::string& longer, const std::string& start) {
    return longer.size() > start.size() && longer.starts_with(start) && longer[start.size()] == ' ';
}

bool same_caller_loosely(const transfer_marks& a, const transfer_marks& b) {
    return a.words == b.words || words_start(a.words, b.words) || words_start(b.words, a.words);
}

std::string index_key(const transfer_marks& m) {
    std::string key(1, m.dir == direction::upload ? 'U' : 'D');
    key += m.squeezed;
    key += '\0';
    key += m.file;
    return key;
}

std::uint64_t key_of_entry(const log_entry& entry) {
    return order_key(*entry.date, entry.minutes >= 0 ? entry.minutes * 60 : -1);
}

std::uint64_t group_of(const transfer& t) {
    return order_key(t.date, t.shown_minutes >= 0 ? t.shown_minutes * 60 : -1);
}

// The old lines of the day and time shown that the merge stands at.
class old_group {
  public:
    void add(std::uint64_t group, const log_entry& entry) {
        if (group != group_) {
            group_ = group;
            lines_.clear();
            used_.clear();
            exact_.clear();
        }
        if (entry.is_transfer) {
            lines_.push_back(marks_of(entry));
            used_.push_back(false);
            exact_.emplace(index_key(lines_.back()), lines_.size() - 1);
        }
    }
    std::uint64_t group() const { return group_; }

    // Takes an unused old line that holds the transfer: the same caller and file first.
    bool take_exact(const transfer_marks& m) {
        const auto [first, last] = exact_.equal_range(index_key(m));
        for (auto it = first; it != last; ++it) {
            if (!used_[it->second]) {
                used_[it->second] = true;
                exact_.erase(it);
                return true;
            }
        }
        return take_if([&](const transfer_marks& old) {
            return old.dir == m.dir && old.squeezed == m.squeezed && same_file(old.file, m.file);
        });
    }
    bool take_loose(const transfer_marks& m) {
        return take_if([&](const transfer_marks& old) {
            return old.dir == m.dir && same_caller_loosely(old, m) && same_file(old.file, m.file);
        });
    }

  private:
    template <typename Same>
    bool take_if(Same&& same) {
        if (lines_.size() > widest_loose_match) {
            return false;
        }
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (!used_[i] && same(lines_[i])) {
                used_[i] = true;
                return true;
            }
        }
        return false;
    }

    std::uint64_t group_ = no_key;
    std::vector<transfer_marks> lines_;
    std::vector<bool> used_;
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

    // The new transfers of one day and time shown that go before `limit`, written after
    // those of them that old lines hold are left out.
    void new_group(std::uint64_t limit) {
        const std::uint64_t group = group_of(next_.t);
        std::size_t count = 0;
        maybe_written_.clear();
        while (have_new_ && group_of(next_.t) == group && news_key() < limit) {
            if (count == lines_.size()) {
                lines_.emplace_back();
            }
            if (write_log_line(next_.t, callers_, lines_[count])) {
                ++count;
                maybe_written_.push_back(next_.maybe_written);
            } else {
                found_.unreadable();
            }
            have_new_ = news_.next(next_);
        }
        held_.assign(count, false);
        if (group == group_.group()) {
            marks_.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                if (maybe_written_[i]) {
                    marks_[i] = marks_of(entry_of_line(lines_[i]));
                    held_[i] = group_.take_exact(marks_[i]);
                }
            }
            for (std::size_t i = 0; i < count; ++i) {
                if (maybe_written_[i] && !held_[i]) {
                    held_[i] = group_.take_loose(marks_[i]);
                }
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!held_[i]) {
                end_dangling_line();
                out_.write(lines_[i]);
                out_.write(line_end);
                ++added_;
            }
        }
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
    // One group's lines and what is known of them, kept from group to group: lines_ holds
    // as many lines as the largest group had, their memory taken once.
    std::vector<std::string> lines_;
    std::vector<bool> maybe_written_;
    std::vector<bool> held_;
    std::vector<transfer_marks> marks_;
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
