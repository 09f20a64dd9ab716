/*
 * Turns source bytes into text through three steps: read_piece asks next for characters, and next
 * calls refill when the raw buffer runs dry.
 */
#include "platform/text_reader.hpp"

namespace xferbar::dos {

bool text_reader::refill() {
    if (ended_) {
        return false;
    }
    pos_ = 0;
    end_ = source_.read(raw_.data(), raw_.size());
    if (end_ == 0) {
        ended_ = true;
    }
    return end_ > 0;
}

int text_reader::next() {
    if (pos_ == end_ && !refill()) {
        return -1;
    }
    const char ch = raw_[pos_++];
    if (ch == end_of_file_mark) {
        ended_ = true;
        // Drops the rest of the block, so later calls reach refill, which refuses once ended_ is
        // set.
        pos_ = end_;
        return -1;
    }
    // The LF may open the next block, so a CR at the buffer's end refills before it is judged.
    if (ch == '\r' && (pos_ < end_ || refill()) && raw_[pos_] == '\n') {
        ++pos_;
        return '\n';
    }
    // Unsigned, so that byte 0xFF is not taken for the -1 of the end.
    return static_cast<unsigned char>(ch);
}

bool text_reader::read_piece(char* buffer, std::size_t size) {
    if (size == 0) {
        return false;
    }
    std::size_t count = 0;
    while (count + 1 < size) {
        const int ch = next();
        if (ch < 0) {
            break;
        }
        buffer[count++] = static_cast<char>(ch);
        if (ch == '\n') {
            break;
        }
    }
    if (count == 0) {
        return false;
    }
    buffer[count] = '\0';
    return true;
}

}  // namespace xferbar::dos
