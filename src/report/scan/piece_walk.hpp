// The log's pieces one by one, exactly as the piece-by-piece scan reads them, for the
// scans that must look into each transfer's text (its date and its caller) rather than
// count marks: a line at a time, in a buffer of one read and the start of the line that
// read ended in, its line ends and slashes marked a vector at a time (line_marks.hpp).
//
// Text mode is followed as the piece reader follows it: a CR just before an LF is dropped
// (a lone CR stays), a Ctrl-Z ends the log, and a line longer than a piece is cut into
// pieces of 79 characters, the last with the newline.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>

#include "bit_rows.hpp"
#include "caller_table.hpp"
#include "line_marks.hpp"
#include "log_format.hpp"
#include "platform/byte_source.hpp"
#include "platform/end_of_file_mark.hpp"
#include "platform/text_reader.hpp"
#include "transfer_fields.hpp"

namespace report {

// One piece as its searches see it. `text` holds the piece's characters as they were read,
// except that the newline may stand there as the CR of a CR LF: only the first `body` are
// what the searches see before the newline, all of them but for a NUL.
struct piece_text {
    const char* text;
    // The piece's characters, its newline included.
    std::size_t chars;
    // The characters before the newline that C string functions see: up to the first NUL.
    std::size_t body;
    // Whether the piece ends with a newline that no NUL hides.
    bool newline_seen;
    // The slashes among the `body` characters.
    slash_bits slashes;
};

class piece_walk {
  public:
    explicit piece_walk(xferbar::dos::byte_source& log)
        : log_(log), buffer_(std::make_unique<char[]>(allocated)) {}

    // Calls `visit(const piece_text&)` for every piece of the log, in order.
    template <typename Visit>
    void walk(Visit&& visit) {
        while (fill()) {
            take_lines(visit);
        }
        take_end(visit);
    }

  private:
    // One read, after at most a piece's characters and a byte carried over: larger than
    // the door's own scan reads, since this walk costs more a byte, and fewer reads save
    // it a tenth of its system time.
    static constexpr std::size_t read_size = 4 * xferbar::dos::file_read_size;
    static constexpr std::size_t capacity = read_size + piece_size + 1;
    // The marks read the buffer in whole words, and the caller table reads a short name's
    // whole key past its end.
    static constexpr std::size_t allocated = (capacity / word_bits + 2) * word_bits;
    static_assert(allocated >= capacity + short_field_bytes);

    // Moves what is left to the front and reads after it; false once the log has ended.
    bool fill() {
        if (ended_) {
            return false;
        }
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        const std::size_t got = log_.read(buffer_.get() + end_, capacity - end_);
        if (got == 0) {
            // What is left has moved: its marks too.
            ended_ = true;
            next_nul_ = find_nul(0);
            marks_.start(buffer_.get(), end_);
            return false;
        }
        char* fresh = buffer_.get() + end_;
        end_ += got;
        if (const void* mark = std::memchr(fresh, xferbar::dos::end_of_file_mark, got)) {
            end_ = static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_.get());
            ended_ = true;
        }
        next_nul_ = find_nul(begin_);
        marks_.start(buffer_.get(), end_);
        return true;
    }

    // The slashes of the `size` characters at `at`, from the marks' row, which holds two
    // words more than the buffer's: a piece lies within three words.
    slash_bits slashes_of(std::size_t at, std::size_t size) {
        marks_.mark_through(at);
        const bit_word* row = marks_.slashes() + at / word_bits;
        const unsigned shift = static_cast<unsigned>(at % word_bits);
        // Shifted in two steps, so that a shift of 0 takes nothing from the next word.
        const auto window = [shift](bit_word low, bit_word high) {
            return (low >> shift) | ((high << 1) << (word_bits - 1 - shift));
        };
        slash_bits bits{window(row[0], row[1]), window(row[1], row[2])};
        if (size < word_bits) {
            bits.low &= ~bits_from(size);
            bits.high = 0;
        } else {
            bits.high &= ~(~bit_word{0} << (size - word_bits));
        }
        return bits;
    }

    // The next LF from begin_ on, or no_bit. A line is shorter than a word nearly always,
    // so the two words from begin_ on are asked at once, and only a longer line searches on.
    std::size_t next_line_end() {
        marks_.mark_through(begin_);
        const bit_word* row = marks_.line_ends() + begin_ / word_bits;
        const unsigned shift = static_cast<unsigned>(begin_ % word_bits);
        const bit_word near = (row[0] >> shift) | ((row[1] << 1) << (word_bits - 1 - shift));
        if (near != 0) {
            const std::size_t lf = begin_ + static_cast<std::size_t>(std::countr_zero(near));
            return lf < end_ ? lf : no_bit;
        }
        // A long line: the rest of the buffer.
        marks_.mark_through(end_);
        return first_set(marks_.line_ends(), begin_ + word_bits, end_);
    }

    std::size_t find_nul(std::size_t from) const {
        const void* nul = std::memchr(buffer_.get() + from, '\0', end_ - from);
        return nul == nullptr
                   ? end_
                   : static_cast<std::size_t>(static_cast<const char*>(nul) - buffer_.get());
    }

    // The piece of `chars` characters at `at`, `content` of which come before its newline
    // (all of them when it has none).
    template <typename Visit>
    void take(Visit& visit, std::size_t at, std::size_t chars, std::size_t content) {
        if (next_nul_ < at) {
            next_nul_ = find_nul(at);
        }
        std::size_t body = content;
        bool newline_seen = chars > content;
        if (next_nul_ < at + content) {
            body = next_nul_ - at;
            newline_seen = false;
        }
        visit(piece_text{buffer_.get() + at, chars, body, newline_seen, slashes_of(at, body)});
    }

    // The line at `at` of `content` characters, then a newline when `with_newline`.
    template <typename Visit>
    void take_line(Visit& visit, std::size_t at, std::size_t content, bool with_newline) {
        const std::size_t chars = content + (with_newline ? 1 : 0);
        if (chars <= piece_chars) {
            take(visit, at, chars, content);
            return;
        }
        std::size_t done = 0;
        for (; chars - done > piece_chars; done += piece_chars) {
            take(visit, at + done, piece_chars, piece_chars);
        }
        take(visit, at + done, chars - done, content - done);
    }

    // Every whole line in the buffer, then the whole pieces of the line it ends in: none of
    // those bytes is an LF, and the last byte is kept, since it may be the CR of a CR LF.
    template <typename Visit>
    void take_lines(Visit& visit) {
        const char* base = buffer_.get();
        while (begin_ < end_) {
            const std::size_t lf = next_line_end();
            if (lf == no_bit) {
                break;
            }
            const bool cr = lf > begin_ && base[lf - 1] == '\r';
            take_line(visit, begin_, lf - begin_ - (cr ? 1 : 0), true);
            begin_ = lf + 1;
        }
        while (end_ - begin_ > piece_chars + 1) {
            take(visit, begin_, piece_chars, piece_chars);
            begin_ += piece_chars;
        }
    }

    // The last line, which no newline ends.
    template <typename Visit>
    void take_end(Visit& visit) {
        if (end_ > begin_) {
            take_line(visit, begin_, end_ - begin_, false);
            begin_ = end_;
        }
    }

    xferbar::dos::byte_source& log_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t next_nul_ = 0;
    bool ended_ = false;
    line_marks marks_;
};

}  // namespace report
