#include <xferbar/platform/text_output.hpp>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <utility>

#include <xferbar/platform/encoding.hpp>
#include "platform/cp437_utf8.hpp"
#include "platform/utf8.hpp"

namespace xferbar::dos {
namespace {

// Waits until standard output can take bytes again: a BBS may hand the door its socket or
// pty in non-blocking mode, and a slow caller fills it for a moment. A caller who has gone
// wakes the wait too, and the next write then names the failure. Returns 0 or the errno of
// a wait that could not be made.
int wait_until_writable() {
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    while (::poll(&out, 1, -1) < 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

// Writes all of `data` to standard output, or returns the errno of the write that failed.
// What printf left in C stdio's buffer goes first, so the two keep program order.
int write_stdout(const char* data, std::size_t size) {
    std::fflush(stdout);
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                if (const int error = wait_until_writable(); error != 0) {
                    return error;
                }
                continue;
            }
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// A page of the chart is about 3 KB, and a whole 80x25 page with a colour sequence and a
// position before every cell, each cell a character of up to four bytes, about 62 KB: it
// fits, so a flush after each page sends it in one write. Static storage costs nothing
// until it is written. Trivially destructible, so that sinks ending during the process's exit still
// find it.
class text_stream {
  public:
    void put(std::string_view bytes) {
        while (!bytes.empty()) {
            if (used_ == buffer_.size()) {
                flush();
            }
            const std::size_t n = std::min(bytes.size(), buffer_.size() - used_);
            std::memcpy(buffer_.data() + used_, bytes.data(), n);
            used_ += n;
            bytes.remove_prefix(n);
        }
    }

    // The text path's bytes, in the output's character set.
    void put_text(std::string_view text) {
        if (encoding_ == encoding::cp437) {
            put(text);
        } else {
            put_utf8(text);
        }
    }

    void set_encoding(encoding chosen) { encoding_ = chosen; }
    encoding current_encoding() const { return encoding_; }

    void flush() {
        // Emptied before the bytes are handed on, so that a sink that throws is never
        // handed them again.
        const std::size_t size = std::exchange(used_, 0);
        if (size == 0 || error_ != 0) {
            // After a failed write nothing more is sent: the caller would see a screen with
            // a hole in it.
            return;
        }
        error_ = sink_ != nullptr ? sink_->write(buffer_.data(), size)
                                  : write_stdout(buffer_.data(), size);
    }

    // At exit a sink may already have ended, so only standard output is still written.
    void flush_at_exit() {
        if (sink_ == nullptr) {
            flush();
        }
    }

    int error() const { return error_; }
    void clear_error() { error_ = 0; }

    // The old sink gets what it is owed first; the new one is set even when the old one
    // throws on that last write.
    output_sink* swap_sink(output_sink* sink) {
        output_sink* const previous = sink_;
        try {
            flush();
        } catch (...) {
            sink_ = sink;
            throw;
        }
        sink_ = sink;
        return previous;
    }

    output_sink* sink() const { return sink_; }

    // Puts `sink` back after a swap whose old sink threw: the buffer is empty then, so
    // there is nothing to flush.
    void put_back(output_sink* sink) { sink_ = sink; }

    // A sink that ends while it is set: its write can no longer be called, so what was
    // buffered for it is dropped and standard output takes over.
    void forget(const output_sink* sink) {
        if (sink_ == sink) {
            used_ = 0;
            sink_ = nullptr;
        }
    }

  private:
    // In pieces small enough to translate on the stack.
    void put_utf8(std::string_view text) {
        constexpr std::size_t piece = 256;
        std::array<char, piece * max_utf8_bytes> translated;
        while (!text.empty()) {
            const std::size_t n = std::min(text.size(), piece);
            put({translated.data(), cp437_to_utf8(text.data(), n, translated.data())});
            text.remove_prefix(n);
        }
    }

    std::array<char, output_buffer_size> buffer_{};
    std::size_t used_ = 0;
    output_sink* sink_ = nullptr;
    int error_ = 0;
    encoding encoding_ = encoding::cp437;
};

constinit text_stream the_stream;

// The last flush when the process ends, should a caller have left bytes behind.
struct flush_at_exit {
    flush_at_exit() = default;
    flush_at_exit(const flush_at_exit&) = delete;
    flush_at_exit& operator=(const flush_at_exit&) = delete;
    ~flush_at_exit() { the_stream.flush_at_exit(); }
} exit_flush;

// Text on its way into the buffer, after newline translation: in the output's character
// set.
void put_text(std::string_view text) {
    the_stream.put_text(text);
}

// A Unicode character on its way into the buffer, in the output's character set.
void put_unicode(char32_t code_point) {
    if (code_point == U'\n') {
        the_stream.put("\r\n");
        return;
    }
    if (the_stream.current_encoding() == encoding::cp437) {
        const int byte = cp437_from_unicode(code_point);
        const char ch = byte < 0 ? replacement_character : static_cast<char>(byte);
        the_stream.put(std::string_view(&ch, 1));
        return;
    }
    std::array<char, max_utf8_char_bytes> utf8{};
    const std::size_t size = encode_utf8(code_point, utf8.data());
    the_stream.put(size == 0 ? std::string_view(&replacement_character, 1)
                             : std::string_view(utf8.data(), size));
}

// The longest start of `text` that a UTF-8 output sends as it stands: valid UTF-8 without
// a newline.
std::size_t passing_utf8(std::string_view text) {
    std::size_t size = 0;
    while (size < text.size() && text[size] != '\n') {
        const utf8_char ch = first_utf8_char(text.substr(size));
        if (!ch.valid) {
            break;
        }
        size += ch.size;
    }
    return size;
}

}  // namespace

void detail::sink_ended(const output_sink* sink) noexcept {
    the_stream.forget(sink);
}

void write(std::string_view text) {
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos) {
            put_text(text);
            return;
        }
        put_text(text.substr(0, newline));
        put_text("\r\n");
        text.remove_prefix(newline + 1);
    }
}

void write_char(char ch) {
    write(std::string_view(&ch, 1));
}

void write_unicode(char32_t code_point) {
    put_unicode(code_point);
}

void write_utf8(std::string_view text) {
    while (!text.empty()) {
        if (the_stream.current_encoding() == encoding::utf8) {
            const std::size_t passing = passing_utf8(text);
            the_stream.put(text.substr(0, passing));
            text.remove_prefix(passing);
            if (text.empty()) {
                return;
            }
        }
        const utf8_char ch = first_utf8_char(text);
        if (ch.valid) {
            put_unicode(ch.code_point);
        } else {
            the_stream.put(std::string_view(&replacement_character, 1));
        }
        text.remove_prefix(ch.size);
    }
}

void write_number(std::int64_t value) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    put_text(std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())));
}

void write_raw(std::string_view bytes) {
    the_stream.put(bytes);
}

void flush() {
    the_stream.flush();
}

void set_encoding(encoding chosen) {
    the_stream.set_encoding(chosen);
}

encoding output_encoding() {
    return the_stream.current_encoding();
}

int output_error() {
    return the_stream.error();
}

void clear_output_error() {
    the_stream.clear_error();
}

output_sink* set_sink(output_sink* sink) {
    return the_stream.swap_sink(sink);
}

// A destructor cannot pass on what the sink throws on its last write; the sink before it
// is restored all the same.
void restore_sink(output_sink* sink) noexcept {
    try {
        set_sink(sink);
    } catch (...) {
    }
}

// When the sink before throws on what it is owed, the scope never begins: that sink stays
// set, as it was, and the exception passes. Otherwise `sink` would be left set past a scope
// whose destructor never runs.
scoped_sink::scoped_sink(output_sink& sink) : previous_(the_stream.sink()) {
    try {
        set_sink(&sink);
    } catch (...) {
        the_stream.put_back(previous_);
        throw;
    }
}

scoped_sink::~scoped_sink() {
    restore_sink(previous_);
}

}  // namespace xferbar::dos
