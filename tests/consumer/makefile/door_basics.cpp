// A door that uses what a door needs beside the boxes: the erase, attribute and cursor
// sequences, text at a position, code page 437 names, character codes written either way,
// raw bytes, printf beside the library, and a caller who hangs up, seen by output_error().
#include <curses.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>

#include <xferbar/screen.hpp>

namespace {

// The caller's side as a socket that has gone: every write fails with EPIPE.
class hung_up_caller final : public xferbar::dos::output_sink {
  public:
    int write(const char*, std::size_t) override {
        ++calls_;
        return EPIPE;
    }
    int calls() const { return calls_; }

  private:
    int calls_ = 0;
};

}  // namespace

int main() {
    namespace ansi = xferbar::screen;
    namespace cp437 = xferbar::screen::cp437;
    std::printf("printf first|");
    ansi::hide_cursor();
    ansi::hlin(1, 2, 1, 0xC4);
    ansi::hlin(1, 2, 2, '\xC4');
    ansi::vlin(3, 1, 1, cp437::double_vertical);
    ansi::write_at(4, 2, "at");
    ansi::erase_to_end_of_line();
    ansi::reset_attributes();
    ansi::show_cursor();
    xferbar::dos::write(std::string{cp437::full_block, cp437::light_shade, cp437::up_arrow});
    xferbar::dos::write_char(0xDB);
    xferbar::dos::write_char('\xDB');
    xferbar::dos::write_raw("raw\r\n\n");
    xferbar::dos::write("text\n");
    xferbar::dos::flush();
    std::printf("|printf last");

    hung_up_caller caller;
    {
        const xferbar::dos::scoped_sink use(caller);
        xferbar::dos::write("lost");
        xferbar::dos::flush();
        xferbar::dos::write("dropped");
        xferbar::dos::flush();
    }
    return xferbar::dos::output_error() == EPIPE && caller.calls() == 1 ? 0 : 1;
}
