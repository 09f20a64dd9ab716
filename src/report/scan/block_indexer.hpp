// The block indexer: walks a marked block's rows and counts its pieces, owning the period.
// It takes whole runs of ordinary lines and whole pieces of long lines from the kernel's
// counting, and every other piece one at a time: the piece-by-piece path, which asks the
// marks instead of searching the piece. It counts the same pieces, and leaves the same date
// places, as reading the log piece by piece.
//
// A piece's raw bytes map one to one onto the characters the piece reader sees, except the
// CR of a CR LF, which is left out of the piece, and Ctrl-Z, which ends the block and the
// log. The start of a line that runs past a block's end is left for the next block; it is
// shorter than a piece, since anything longer already holds a whole piece.
#pragma once

#include <cstddef>
#include <optional>

#include "block_marks.hpp"
#include "kernels/kernel.hpp"
#include "log_period.hpp"
#include "mark_rows.hpp"
#include "piece.hpp"
#include "piece_counts.hpp"
#include "piece_phases.hpp"
#include "report/scan/activity.hpp"
#include "user_pattern.hpp"

namespace report {

class block_indexer {
  public:
    block_indexer(const user_pattern& user, const kernel_code& kernel);

    // Counts the whole pieces of the block `bytes`, `length` bytes marked in `marks`, and
    // the rest too once the log has ended; returns where the bytes it left start.
    std::size_t index(const char* bytes, std::size_t length, block_marks& marks, bool log_ended);

    activity result() const;

  private:
    // Counts the block's whole pieces from `at`, and the rest too once the log has ended;
    // returns where the uncounted bytes start.
    std::size_t walk(std::size_t at, std::size_t length);
    // Whether a line longer than a piece starts at `at`, judged from the marks ahead.
    bool long_line_at(std::size_t at, std::size_t length) const;
    // Counts the whole pieces from `at` up to a NUL, a newline or the block's end a word at
    // a time, when there are a few of them; returns where it stopped.
    std::size_t take_long_pieces(std::size_t at, std::size_t length);
    // Counts the pieces of a long line from `at` that are a whole piece long, one at a time,
    // and the last piece of the line when it sets every date place; returns where the rest
    // starts.
    std::size_t walk_long_line(std::size_t at, std::size_t length);
    // Whether the next piece may start a run of ordinary lines.
    bool counts_ordinary() const;
    // Adds the counts of the ordinary run [at, run.end); returns its end.
    std::size_t take_run(std::size_t at, const ordinary_run& run);
    // Brings the date places up to the end of the ordinary run [at, end).
    void settle_period(std::size_t at, std::size_t end);
    // The piece of the line from `start` that ends at the newline at `newline`: without the
    // CR of a CR LF.
    piece line_piece(std::size_t start, std::size_t newline) const;
    // Counts the piece at `at` whatever it holds; returns where the next one starts, or
    // no_bit when the block holds no whole piece there.
    std::size_t next_piece(std::size_t at, std::size_t length);
    // What the searches find in a piece: "U/L", and the user name for the substring rule.
    struct finds {
        bool upload;
        bool user;
    };

    void count(const piece& p);
    finds find_in(const piece& p) const;
    // For a name ending in a newline: whether the piece ends its line with the name.
    bool line_ends_with_user(const piece& p) const;

    // The piece ends of a long line, worked out when the first one is counted: most logs
    // hold none, and a door's run on a small log should not pay for them.
    const piece_phases& phases();

    user_pattern user_;
    std::optional<piece_phases> phases_;
    const kernel_code& kernel_;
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

}  // namespace report
