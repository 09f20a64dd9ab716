#include "block_indexer.hpp"

#include <algorithm>
#include <cstring>

#include "date_lines.hpp"

namespace report {

block_indexer::block_indexer(const user_pattern& user, const kernel_code& kernel)
    : user_(user), kernel_(kernel) {}

const piece_phases& block_indexer::phases() {
    if (!phases_) {
        phases_.emplace(user_.text.size());
    }
    return *phases_;
}

std::size_t block_indexer::index(const char* bytes, std::size_t length, block_marks& marks,
                                 bool log_ended) {
    bytes_ = bytes;
    marks_ = &marks;
    rows_ = &marks.rows();
    log_ended_ = log_ended;
    const std::size_t counted = walk(0, length);
    // The pending piece's bytes are about to move.
    period_.flush(bytes_);
    return counted;
}

bool block_indexer::counts_ordinary() const {
    // The first piece of the log sets the start date, so it takes the piece-by-piece path;
    // so does the rest of a long line, and a name ending in a newline is looked for line by
    // line.
    return counts_.pieces > 0 && at_line_start_ && user_.rule != user_rule::line_ending;
}

std::size_t block_indexer::walk(std::size_t at, std::size_t length) {
    for (;;) {
        // The first piece of the log sets the start date, so it takes the piece-by-piece path.
        if (counts_.pieces > 0) {
            if (counts_ordinary() && !long_line_at(at, length)) {
                at = take_run(at, kernel_.count_run(*rows_, at, length, user_.marked()));
            }
            at = walk_long_line(take_long_pieces(at, length), length);
        }
        const std::size_t next = next_piece(at, length);
        if (next == no_bit) {
            return at;
        }
        at = next;
    }
}

bool block_indexer::long_line_at(std::size_t at, std::size_t length) const {
    return at + 2 * word_bits <= length &&
           distance_to_set(rows_->line_end.data(), at) > piece_chars;
}

inline block_indexer::finds block_indexer::find_in(const piece& p) const {
    // A piece is at most 79 bytes long, so its marks are asked about with the short,
    // branch-free questions; most pieces have none at all.
    const mark_rows& rows = *rows_;
    if (!any_in_short(rows.any.data(), p.start, p.end)) {
        return {false, false};
    }
    // The searches see the piece up to its first NUL.
    const std::size_t visible_end = p.start + distance_in_short(rows.nul.data(), p.start, p.end);
    const std::size_t name = user_.text.size();
    return {visible_end >= p.start + upload_marker.size() &&
                any_in_short(rows.upload.data(), p.start, visible_end - upload_marker.size() + 1),
            // The marks hold where the whole name starts; it must end in the visible part.
            user_.marked() && visible_end >= p.start + name &&
                any_in_short(rows.user.data(), p.start, visible_end - name + 1)};
}

std::size_t block_indexer::take_long_pieces(std::size_t at, std::size_t length) {
    const mark_rows& rows = *rows_;
    // A whole piece needs the byte after it, in the block and not a newline, and no NUL in
    // it: a NUL hides the rest of its piece from the searches.
    const std::size_t first =
        first_set_in_either(rows.line_end.data(), rows.nul.data(), at, length);
    const bool nul =
        first != no_bit && (rows.nul[first / word_bits] >> (first % word_bits) & 1) != 0;
    const std::size_t room = (first == no_bit ? length : first) - at;
    const std::size_t pieces = (nul || room == 0 ? room : room - 1) / piece_chars;
    // Fewer are as quick one at a time.
    if (pieces < 2) {
        return at;
    }
    counts_ += kernel_.count_long_pieces(rows, at, pieces, phases(), user_.marked());
    const std::size_t end = at + pieces * piece_chars;
    period_.pend({end - piece_chars, end, false});
    at_line_start_ = false;
    return end;
}

std::size_t block_indexer::walk_long_line(std::size_t at, std::size_t length) {
    const mark_rows& rows = *rows_;
    piece_counts counts;
    piece last{};
    bool line_start = at_line_start_;
    const auto take = [&](const piece& p) {
        const finds found = find_in(p);
        counts.add(found.upload, found.user);
        last = p;
    };
    while (at + 2 * word_bits <= length) {
        const std::size_t newline = at + distance_to_set(rows.line_end.data(), at);
        if (newline > at + piece_chars) {
            // No newline within a piece and its next byte (a newline there would take the
            // place of a CR at the piece's end): a piece of a piece's length.
            take({at, at + piece_chars, false});
            at += piece_chars;
            line_start = false;
            continue;
        }
        // The last piece of a long line, when it is long enough to set every date position;
        // a line that starts here and is not long is left to the ordinary run.
        const piece line = line_piece(at, newline);
        // (A name ending in a newline is looked for piece by piece.)
        if (line_start || line.end - at >= piece_chars || line.end - at + 1 < date_places ||
            user_.rule == user_rule::line_ending) {
            break;
        }
        take(line);
        at = newline + 1;
        line_start = true;
    }
    if (counts.pieces > 0) {
        counts_ += counts;
        period_.pend(last);
        at_line_start_ = line_start;
    }
    return at;
}

std::size_t block_indexer::take_run(std::size_t at, const ordinary_run& run) {
    if (run.end > at) {
        counts_ += run.counts;
        settle_period(at, run.end);
    }
    return run.end;
}

void block_indexer::settle_period(std::size_t at, std::size_t end) {
    period_.flush(bytes_);
    const bit_word* line_ends = rows_->line_end.data();
    // The piece of the line that ends at `newline`.
    const auto line_at = [&](std::size_t newline) {
        const std::size_t before = last_set(line_ends, at, newline);
        return line_piece(before == no_bit ? at : before + 1, newline);
    };
    const auto take = [&](const piece& line) { period_.take_line(bytes_, line); };
    // Nearly always the run's last line sets every position.
    const piece last = line_at(end - 1);
    if (last.end - last.start >= date_setting_chars) {
        take(last);
        return;
    }
    // Otherwise each position comes from the last line long enough to reach it: those
    // lines, oldest first.
    auto newlines = last_lines_with_chars(marks_->rows_with_crs(), at, end);
    std::sort(newlines.begin(), newlines.end());
    std::size_t taken = no_bit;
    for (const std::size_t newline : newlines) {
        if (newline != no_bit && newline != taken) {
            take(line_at(newline));
            taken = newline;
        }
    }
}

piece block_indexer::line_piece(std::size_t start, std::size_t newline) const {
    const bool cr_lf = newline > start && bytes_[newline - 1] == '\r';
    return {start, newline - (cr_lf ? 1 : 0), true};
}

std::size_t block_indexer::next_piece(std::size_t at, std::size_t length) {
    const std::size_t newline =
        first_set(rows_->line_end.data(), at, std::min(length, at + piece_chars + 1));
    if (newline != no_bit) {
        const piece line = line_piece(at, newline);
        if (line.end - at < piece_chars) {
            count(line);
            return newline + 1;
        }
    } else if (at + piece_chars + 1 > length) {
        // Too short to be a whole piece yet: carried, unless the log has ended.
        if (!log_ended_ || at == length) {
            return no_bit;
        }
        count({at, length, false});
        return length;
    }
    // No newline within a piece's length: the piece is a piece's length of the line.
    count({at, at + piece_chars, false});
    return at + piece_chars;
}

void block_indexer::count(const piece& p) {
    finds found = find_in(p);
    if (user_.rule == user_rule::line_ending) {
        found.user = line_ends_with_user(p);
    }
    counts_.add(found.upload, found.user);
    at_line_start_ = p.newline;
    period_.count(bytes_, p, counts_.pieces == 1);
}

bool block_indexer::line_ends_with_user(const piece& p) const {
    const std::string_view text = user_.text;
    return p.newline && p.end >= p.start + text.size() &&
           !any_in_short(rows_->nul.data(), p.start, p.end) &&
           std::memcmp(bytes_ + p.end - text.size(), text.data(), text.size()) == 0;
}

activity block_indexer::result() const {
    activity found;
    found.total = counts_.pieces;
    found.uploaded = counts_.uploads;
    found.downloaded = counts_.pieces - counts_.uploads;
    if (user_.rule == user_rule::every_piece) {
        found.user_total = counts_.pieces;
        found.user_uploaded = counts_.uploads;
    } else {
        found.user_total = counts_.user_pieces;
        found.user_uploaded = counts_.user_uploads;
    }
    found.user_downloaded = found.user_total - found.user_uploaded;
    found.start_date = period_.start();
    found.end_date = period_.end();
    return found;
}

}  // namespace report
