// Reads bytes as a DOS text stream, a bounded piece at a time, the way fgets reads a file
// opened in text mode: a CR just before an LF is dropped (a lone CR stays), and a Ctrl-Z
// byte ends the input.
#pragma once

#include <array>
#include <cstddef>

#include "platform/byte_source.hpp"
#include "platform/end_of_file_mark.hpp"

namespace xferbar::dos {

// How much of a file one read asks for: the size of the text reader's buffer, and of the
// log scan's blocks.
inline constexpr std::size_t file_read_size = 64 * 1024;

class text_reader {
  public:
    explicit text_reader(byte_source& source) : source_(source) {}

    // Reads at most size - 1 characters into `buffer`, stopping after a newline, which
    // stays, and ends them with a zero. Bytes past that zero keep what they held. Returns
    // false, leaving `buffer` untouched, when the input has nothing more.
    bool read_piece(char* buffer, std::size_t size);

  private:
    // The next character after text-mode translation, or -1 at the end of the input.
    int next();
    bool refill();

    byte_source& source_;
    std::array<char, file_read_size> raw_{};
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

}  // namespace xferbar::dos
