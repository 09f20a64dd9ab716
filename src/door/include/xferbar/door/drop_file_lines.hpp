// The first lines of a BBS drop file, read as DOS text: a line ends in CR LF or LF, and a
// Ctrl-Z byte ends the file. For the values that read_drop_file (<xferbar/door/drop_file.hpp>)
// does not hold, such as DOOR.SYS's security level.
//
// A drop file is read to a bound and never waited on for long: a link to /dev/zero gives
// bytes without end, and a FIFO whose writer stays open never reaches its end, so the read
// stops after max_bytes, or when a file that is not a regular one has had nothing new for a
// moment.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace xferbar::door {
// The reading itself: declared before the interface begins, so that it stays hidden.
class drop_file_line_splitter;
}  // namespace xferbar::door

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::door {

// One line without its line end. Only its first bytes are kept, enough for any name and
// any value a door reads, so a line of any length costs no more.
class drop_file_line {
  public:
    static constexpr std::size_t kept_bytes = 64;

    void append(char ch);

    // The whole line's length, and its length without trailing spaces.
    std::size_t length() const { return length_; }
    std::size_t trimmed_length() const { return trimmed_; }

    // Whether every byte of the line, or of the line without trailing spaces, is kept.
    bool whole() const { return length_ <= kept_bytes; }
    bool trimmed_whole() const { return trimmed_ <= kept_bytes; }

    // The kept bytes: the whole line when whole(), and likewise without trailing spaces.
    std::string_view text() const { return {kept_.data(), std::min(length_, kept_bytes)}; }
    std::string_view trimmed_text() const { return {kept_.data(), std::min(trimmed_, kept_bytes)}; }

  private:
    std::array<char, kept_bytes> kept_{};
    std::size_t length_ = 0;
    std::size_t trimmed_ = 0;
};

class drop_file_lines {
  public:
    // The longest layout, DOOR.SYS, has 52 lines: the lines after them never matter.
    static constexpr std::size_t max_lines = 52;
    // No drop file comes near this; a file that goes on past it is taken as ending there.
    static constexpr std::size_t max_bytes = 64 * 1024;
    // How long a FIFO or a device may keep the reader waiting for bytes, in all.
    static constexpr int max_wait_ms = 1000;

    // Reads the first max_lines lines of the file at `path`.
    explicit drop_file_lines(const char* path);

    // Why the file could not be read ("it is a directory", ...), or empty when it was.
    const std::string& failure() const { return failure_; }

    // How many lines the file has, counting up to max_lines. Bytes after the last line end
    // are a line too.
    std::size_t count() const { return count_; }

    // Line `number`, from 1 to count().
    const drop_file_line& line(std::size_t number) const { return lines_[number - 1]; }

  private:
    friend class drop_file_line_splitter;

    std::array<drop_file_line, max_lines> lines_{};
    std::size_t count_ = 0;
    bool line_started_ = false;
    bool pending_cr_ = false;
    std::string failure_;
};

}  // namespace xferbar::door

#pragma GCC visibility pop
