// Standard output as a DOS text stream: the one path every byte of the program takes.
//
// Each '\n' leaves as CR LF, bytes above 127 (code page 437) pass unchanged unless
// set_encoding (<xferbar/platform/encoding.hpp>) asks for UTF-8. Output is
// gathered in one buffer and written in one piece at flush time, so positioning sequences
// and text keep their program order and a caller's terminal sees no partial screens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xferbar::dos {

// Where flushed bytes go: the process's standard output unless a test swaps it.
class output_sink {
  public:
    virtual ~output_sink() = default;
    virtual void write(const char* data, std::size_t size) = 0;
};

// Writes text, translating each '\n' to CR LF.
void write(std::string_view text);

// Writes one character, with the same newline translation.
void write_char(char ch);

// Writes a number in decimal, without leading zeros or spaces.
void write_number(std::int64_t value);

// Hands everything buffered to the sink. Called before the process ends.
void flush();

// The errno of the first write to standard output that failed, or 0 while every byte has
// arrived. Once a write has failed, later output is dropped.
int output_error();

// Makes `sink` receive all output from now on (after flushing what the old sink is owed)
// and returns the previous one; nullptr restores standard output.
output_sink* set_sink(output_sink* sink);

// Collects all output while it lives, for tests and for callers that post-process the
// bytes; restores the previous sink when it goes.
class capture final : public output_sink {
  public:
    capture();
    ~capture() override;
    capture(const capture&) = delete;
    capture& operator=(const capture&) = delete;

    // Everything written since construction (or since the last take), flushed first.
    std::string take();

    void write(const char* data, std::size_t size) override;

  private:
    output_sink* previous_;
    std::string bytes_;
};

}  // namespace xferbar::dos
