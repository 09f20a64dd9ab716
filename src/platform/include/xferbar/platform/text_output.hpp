// Standard output as a DOS text stream: the one path every byte of the program takes.
//
// Each '\n' leaves as CR LF, bytes above 127 (code page 437) pass unchanged unless
// set_encoding (<xferbar/platform/encoding.hpp>) asks for UTF-8. Output is gathered in
// one buffer of output_buffer_size bytes and written in one piece at flush time, so
// positioning sequences and text keep their program order and a caller's terminal sees no
// partial screens: a whole 80x25 page with a colour and a position for every cell fits.
// Only output that overflows the buffer before a flush leaves in pieces of its size.
// Before the buffer goes to standard output, C stdio's `stdout` is flushed, so whatever
// printf wrote earlier arrives first. The output path is for one thread.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <xferbar/platform/character_code.hpp>

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::dos {

class output_sink;

namespace detail {
// Called as a sink ends: the output path stops using it.
void sink_ended(const output_sink* sink) noexcept;
}  // namespace detail

// Where flushed bytes go when they are not meant for standard output: a socket, a log, a
// test's capture. A sink that is destroyed while it is set stops receiving output at once
// (what was still buffered for it is dropped) and standard output takes its place; no sink
// is called at process exit, so flush before its end.
class output_sink {
  public:
    output_sink() = default;
    output_sink(const output_sink&) = default;
    output_sink& operator=(const output_sink&) = default;
    virtual ~output_sink() { detail::sink_ended(this); }

    // Delivers `size` bytes. Returns 0 when all of them arrived, or the errno that says why
    // they did not; the first such failure is what output_error() returns. A sink may throw
    // instead: the bytes it was handed are never handed to it again.
    virtual int write(const char* data, std::size_t size) = 0;
};

// The output buffer's size: up to this many bytes written between two flushes leave in one
// write.
inline constexpr std::size_t output_buffer_size = 65536;

// Writes code page 437 text, translating each '\n' to CR LF.
void write(std::string_view text);

// Writes one code page 437 byte, with the same newline translation.
void write_char(char ch);

// Writes one Unicode character: on a code page 437 output its code page 437 byte, or the
// replacement character when code page 437 lacks it; on a UTF-8 output its UTF-8. U'\n'
// leaves as CR LF; a code that is no Unicode character (a surrogate, or above U+10FFFF)
// as the replacement.
void write_unicode(char32_t code_point);

// write_char for a character given by its code in any other integer type, with the
// meaning its type gives it (<xferbar/platform/character_code.hpp>): 0xC4, 0xC4u and a
// std::uint8_t are code page 437 bytes, U'\u2588' a Unicode character. No code is cut to
// its low eight bits; one that is no character becomes the replacement.
template <typename Code, std::enable_if_t<std::is_integral_v<Code> && !std::is_same_v<Code, char> &&
                                              !std::is_same_v<Code, bool>,
                                          int> = 0>
inline void write_char(Code code) {
    if constexpr (detail::is_unicode_unit_v<Code>) {
        write_unicode(detail::code_point(code));
    } else {
        write_char(detail::cp437_byte(code));
    }
}

// A bool or a floating-point number is no character: without these it would be cut to a
// char.
void write_char(bool) = delete;
template <typename Number, std::enable_if_t<std::is_floating_point_v<Number>, int> = 0>
void write_char(Number) = delete;

// Writes UTF-8 text, with the same newline translation: on a code page 437 output each
// character as its code page 437 byte, on a UTF-8 output as it stands. A character code
// page 437 lacks (on a code page 437 output) and each invalid piece of UTF-8 become the
// replacement character.
void write_utf8(std::string_view text);

#if defined(__cpp_char8_t)
// Text of char8_t (u8"Caf\u00e9" in C++20) is UTF-8 text: write_utf8.
inline void write(std::u8string_view text) {
    write_utf8(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}
#endif

// Writes a number in decimal, without leading zeros or spaces.
void write_number(std::int64_t value);

// Writes bytes exactly as they stand: no newline translation, no encoding. For output that
// is already in its final form, such as a captured screen sent again.
void write_raw(std::string_view bytes);

// Hands everything buffered to the sink or to standard output. Call it before the process
// ends: at exit only bytes for standard output are still written.
void flush();

// The errno of the first write that failed, on standard output or in a sink, or 0 while
// every byte has arrived. Once a write has failed, later output is dropped.
int output_error();

// Forgets a failure, so that output flows again, e.g. after setting a new sink.
void clear_output_error();

// Makes `sink` receive all output from now on (after flushing what the old sink is owed)
// and returns the previous one; nullptr restores standard output.
output_sink* set_sink(output_sink* sink);

// set_sink for a destructor: restores `sink` even when the one it replaces throws on its
// last write, and lets nothing escape.
void restore_sink(output_sink* sink) noexcept;

// Sets a sink for as long as it lives and then restores the one set before it. Should the
// one before throw on the bytes it is owed, the constructor lets the exception pass and
// leaves that one set.
class scoped_sink {
  public:
    explicit scoped_sink(output_sink& sink);
    ~scoped_sink();
    scoped_sink(const scoped_sink&) = delete;
    scoped_sink& operator=(const scoped_sink&) = delete;

  private:
    output_sink* previous_;
};

// Collects all output while it lives, for tests and for callers that post-process the
// bytes; restores the previous sink when it goes.
class capture final : public output_sink {
  public:
    capture() = default;
    capture(const capture&) = delete;
    capture& operator=(const capture&) = delete;

    // Everything written since construction (or since the last take), flushed first.
    std::string take() {
        flush();
        std::string taken;
        taken.swap(bytes_);
        return taken;
    }

    int write(const char* data, std::size_t size) override {
        bytes_.append(data, size);
        return 0;
    }

  private:
    // Declared before the scope, so that the bytes flushed as the scope ends still have
    // somewhere to go.
    std::string bytes_;
    scoped_sink scope_{*this};
};

}  // namespace xferbar::dos

#pragma GCC visibility pop
