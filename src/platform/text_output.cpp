#include <xferbar/platform/text_output.hpp>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>

#include <xferbar/platform/encoding.hpp>
#include "platform/cp437_utf8.hpp"

namespace xferbar::dos {
namespace {

// Writes all of `data` to standard output, or returns the errno of the write that failed.
int write_stdout(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// One screen of the chart is about 3 KB, so a single flush at the end usually suffices.
class text_stream {
  public:
    // A last flush when the process ends, should a caller have left bytes behind.
    ~text_stream() { flush(); }

    void put_raw(const char* data, std::size_t size) {
        while (size > 0) {
            if (used_ == buffer_.size()) {
                flush();
            }
            const std::size_t n = std::min(size, buffer_.size() - used_);
            std::memcpy(buffer_.data() + used_, data, n);
            used_ += n;
            data += n;
            size -= n;
        }
    }

    // The text path's bytes, in the output's character set.
    void put_text(const char* data, std::size_t size) {
        if (encoding_ == encoding::cp437) {
            put_raw(data, size);
        } else {
            put_utf8(data, size);
        }
    }

    void set_encoding(encoding chosen) { encoding_ = chosen; }
    encoding current_encoding() const { return encoding_; }

    void flush() {
        if (used_ > 0) {
            if (sink_ != nullptr) {
                sink_->write(buffer_.data(), used_);
            } else if (error_ == 0) {
                // After a failed write nothing more is sent: the caller would see a screen
                // with a hole in it.
                error_ = write_stdout(buffer_.data(), used_);
            }
            used_ = 0;
        }
    }

    int error() const { return error_; }

    output_sink* swap_sink(output_sink* sink) {
        flush();
        output_sink* previous = sink_;
        sink_ = sink;
        return previous;
    }

  private:
    // In pieces small enough to translate on the stack.
    void put_utf8(const char* data, std::size_t size) {
        constexpr std::size_t piece = 256;
        std::array<char, piece * max_utf8_bytes> translated;
        while (size > 0) {
            const std::size_t n = std::min(size, piece);
            put_raw(translated.data(), cp437_to_utf8(data, n, translated.data()));
            data += n;
            size -= n;
        }
    }

    std::array<char, 16384> buffer_{};
    std::size_t used_ = 0;
    output_sink* sink_ = nullptr;
    int error_ = 0;
    encoding encoding_ = encoding::cp437;
};

text_stream& stream() {
    static text_stream instance;
    return instance;
}

}  // namespace

void write(std::string_view text) {
    text_stream& out = stream();
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos) {
            out.put_text(text.data(), text.size());
            return;
        }
        out.put_text(text.data(), newline);
        out.put_text("\r\n", 2);
        text.remove_prefix(newline + 1);
    }
}

void write_char(char ch) {
    write(std::string_view(&ch, 1));
}

void write_number(std::int64_t value) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    stream().put_text(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
}

void flush() {
    stream().flush();
}

void set_encoding(encoding chosen) {
    stream().set_encoding(chosen);
}

encoding output_encoding() {
    return stream().current_encoding();
}

int output_error() {
    return stream().error();
}

output_sink* set_sink(output_sink* sink) {
    return stream().swap_sink(sink);
}

capture::capture() : previous_(set_sink(this)) {}

capture::~capture() {
    set_sink(previous_);
}

std::string capture::take() {
    flush();
    std::string taken;
    taken.swap(bytes_);
    return taken;
}

void capture::write(const char* data, std::size_t size) {
    bytes_.append(data, size);
}

}  // namespace xferbar::dos
