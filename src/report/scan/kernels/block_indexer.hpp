// The block indexer: walks a marked block's rows and counts its pieces, owning the period.
// It takes whole runs of ordinary lines (run_counter.hpp) and whole pieces of long lines
// (long_line_counter.hpp) from the marks a word at a time, and every other piece one at a
// time: the piece-by-piece path, which asks the marks instead of searching the piece. It
// counts the same pieces, and leaves the same date places, as reading the log piece by
// piece.
//
// A piece's raw bytes map one to one onto the characters the piece reader sees, except the
// CR of a CR LF, which is left out of the piece, and Ctrl-Z, which ends the block and the
// log. The start of a line that runs past a block's end is left for the next block; it is
// shorter than a piece, since anything longer already holds a whole piece.
//
// Part of a kernel's body (kernel_body.hpp), compiled inside each kernel's namespace.
#pragma once

#include "kernels/block_marker.hpp"
#include "kernels/long_line_counter.hpp"
#include "kernels/run_counter.hpp"
#include "kernels/run_period.hpp"

class block_indexer {
  public:
    explicit block_indexer(const name_rule& name) : name_(name) {}

    // Whether the next block starts with a run of ordinary lines, which the run marker may
    // count as it marks it.
    bool starts_run() const { return counts_ordinary(); }

    // Counts the whole pieces of the block `bytes`, `length` bytes marked in `marks` after
    // the run `counted` that the run marker took at its start (or none), and the rest too
    // once the log has ended; returns where the bytes it left start.
    std::size_t index(const char* bytes, std::size_t length, block_marks& marks, bool log_ended,
                      const ordinary_run& counted) {
        bytes_ = bytes;
        marks_ = &marks;
        rows_ = &marks.rows();
        log_ended_ = log_ended;
        const std::size_t counted_end = walk(take_run(0, counted), length);
        // The pending piece's bytes are about to move.
        period_.flush(bytes_);
        return counted_end;
    }

    activity result() const {
        activity found;
        found.total = counts_.pieces;
        found.uploaded = counts_.uploads;
        found.downloaded = counts_.pieces - counts_.uploads;
        if (name_.match == name_match::every_piece) {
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

  private:
    // What the searches find in a piece: "U/L", and the name for the substring rule.
    struct finds {
        bool upload;
        bool name;
    };

    // Counts the block's whole pieces from `at`, and the rest too once the log has ended;
    // returns where the uncounted bytes start.
    std::size_t walk(std::size_t at, std::size_t length) {
        for (;;) {
            // The first piece of the log sets the start date, so it takes the
            // piece-by-piece path.
            if (counts_.pieces > 0) {
                if (counts_ordinary() && !long_line_at(at, length)) {
                    at = take_run(at, count_ordinary_run(*rows_, at, length, name_.marked()));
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

    // Whether the next piece may start a run of ordinary lines.
    bool counts_ordinary() const {
        // The first piece of the log sets the start date, so it takes the piece-by-piece
        // path; so does the rest of a long line, and a name ending in a newline is looked
        // for line by line.
        return counts_.pieces > 0 && at_line_start_ && name_.match != name_match::line_ending;
    }

    // Whether a line longer than a piece starts at `at`, judged from the marks ahead.
    bool long_line_at(std::size_t at, std::size_t length) const {
        return at + 2 * word_bits <= length &&
               distance_to_set(rows_->line_end.data(), at) > piece_chars;
    }

    // Adds the counts of the ordinary run [at, run.end); returns its end. In line in the
    // walk's loop too, whose registers a call would take.
    [[gnu::always_inline]] std::size_t take_run(std::size_t at, const ordinary_run& run) {
        if (run.end > at) {
            counts_ += run.counts;
            take_run_period(period_, bytes_, *marks_, at, run.end);
        }
        return run.end;
    }

    // Counts the whole pieces from `at` up to a NUL, a newline or the block's end a word at
    // a time, when there are a few of them; returns where it stopped.
    std::size_t take_long_pieces(std::size_t at, std::size_t length) {
        const mark_rows& rows = *rows_;
        // A whole piece needs the byte after it, in the block and not a newline, and no NUL
        // in it: a NUL hides the rest of its piece from the searches.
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
        counts_ += count_long_pieces(rows, at, pieces, phases(), name_.marked());
        const std::size_t end = at + pieces * piece_chars;
        period_.pend({end - piece_chars, end, false});
        at_line_start_ = false;
        return end;
    }

    // Counts the pieces of a long line from `at` that are a whole piece long, one at a time,
    // and the last piece of the line when it sets every date place; returns where the rest
    // starts.
    std::size_t walk_long_line(std::size_t at, std::size_t length) {
        const mark_rows& rows = *rows_;
        piece_counts counts;
        piece last{};
        bool line_start = at_line_start_;
        const auto take = [&](const piece& p) {
            const finds found = find_in(p);
            counts.add(found.upload, found.name);
            last = p;
        };
        while (at + 2 * word_bits <= length) {
            const std::size_t newline = at + distance_to_set(rows.line_end.data(), at);
            if (newline > at + piece_chars) {
                // No newline within a piece and its next byte (a newline there would take
                // the place of a CR at the piece's end): a piece of a piece's length.
                take({at, at + piece_chars, false});
                at += piece_chars;
                line_start = false;
                continue;
            }
            // The last piece of a long line, when it is long enough to set every date
            // position; a line that starts here and is not long is left to the ordinary run.
            const piece line = line_piece(bytes_, at, newline);
            // (A name ending in a newline is looked for piece by piece.)
            if (line_start || line.end - at >= piece_chars || line.end - at + 1 < date_places ||
                name_.match == name_match::line_ending) {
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

    // Counts the piece at `at` whatever it holds; returns where the next one starts, or
    // no_bit when the block holds no whole piece there.
    std::size_t next_piece(std::size_t at, std::size_t length) {
        const std::size_t newline =
            first_set(rows_->line_end.data(), at, std::min(length, at + piece_chars + 1));
        if (newline != no_bit) {
            const piece line = line_piece(bytes_, at, newline);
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

    void count(const piece& p) {
        finds found = find_in(p);
        if (name_.match == name_match::line_ending) {
            found.name = line_ends_with_name(p);
        }
        counts_.add(found.upload, found.name);
        at_line_start_ = p.newline;
        period_.count(bytes_, p, counts_.pieces == 1);
    }

    finds find_in(const piece& p) const {
        // A piece is at most 79 bytes long, so its marks are asked about with the short,
        // branch-free questions; most pieces have none at all.
        const mark_rows& rows = *rows_;
        if (!any_in_short(rows.any.data(), p.start, p.end)) {
            return {false, false};
        }
        // The searches see the piece up to its first NUL.
        const std::size_t visible_end =
            p.start + distance_in_short(rows.nul.data(), p.start, p.end);
        const std::size_t name = name_.text.size();
        return {
            visible_end >= p.start + upload_marker.size() &&
                any_in_short(rows.upload.data(), p.start, visible_end - upload_marker.size() + 1),
            // The marks hold where the whole name starts; it must end in the visible part.
            name_.marked() && visible_end >= p.start + name &&
                any_in_short(rows.name.data(), p.start, visible_end - name + 1)};
    }

    // For a name ending in a newline: whether the piece ends its line with the name.
    bool line_ends_with_name(const piece& p) const {
        const std::string_view text = name_.text;
        return p.newline && p.end >= p.start + text.size() &&
               !any_in_short(rows_->nul.data(), p.start, p.end) &&
               std::memcmp(bytes_ + p.end - text.size(), text.data(), text.size()) == 0;
    }

    // The piece ends of a long line, worked out when the first one is counted: most logs
    // hold none, and a door's run on a small log should not pay for them.
    const piece_phases& phases() {
        if (!phases_) {
            phases_.emplace(name_.text.size());
        }
        return *phases_;
    }

    name_rule name_;
    std::optional<piece_phases> phases_;
    // The block being walked: its bytes, its marks and their rows, and whether the log ends
    // in it.
    const char* bytes_ = nullptr;
    block_marks* marks_ = nullptr;
    const mark_rows* rows_ = nullptr;
    bool log_ended_ = false;
    // Whether the next piece starts a line rather than going on with a long one.
    bool at_line_start_ = true;

    piece_counts counts_;
    log_period period_;
};
