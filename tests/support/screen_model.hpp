// An 80x25 ANSI terminal for tests: plays the bytes the program writes onto a grid of
// cells, each holding the byte shown there and the rendition it was written in.
//
// It knows only what the chart page may send: cursor position and moves, ESC[2J, SGR
// parameters 0, 1, 5, 30-37 and 40-47 (applied in order, as a terminal does), CR, LF and
// printable bytes. Anything else, or a byte or a move that leaves the screen, throws
// screen_fault, so stray or misplaced output fails the test that plays it.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace test_support {

struct screen_fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// SGR state; 39 and 49 are the terminal's default foreground and background.
struct rendition {
    bool bold = false;
    bool blink = false;
    int foreground = 39;
    int background = 49;

    friend bool operator==(const rendition& a, const rendition& b) {
        return a.bold == b.bold && a.blink == b.blink && a.foreground == b.foreground &&
               a.background == b.background;
    }
    friend bool operator!=(const rendition& a, const rendition& b) { return !(a == b); }
};

struct cell {
    char byte = ' ';
    rendition style;
};

class screen_model {
  public:
    static constexpr int columns = 80;
    static constexpr int rows = 25;

    // Plays `bytes` onto the screen, from where the cursor stands.
    void play(std::string_view bytes);

    // The cell at column x, row y (1-based).
    const cell& at(int x, int y) const;

    // The bytes of row y, all 80 of them.
    std::string row_text(int y) const;

    int cursor_x() const { return x_; }
    int cursor_y() const { return y_; }
    const rendition& current() const { return style_; }

  private:
    // Handles the sequence ESC [ params final; throws for one it does not know.
    void control(std::string_view params, char final_byte);
    void select_rendition(std::string_view params);
    void move_to(int x, int y);
    void put(char byte);
    [[noreturn]] void fault(const std::string& what) const;

    std::array<std::array<cell, columns>, rows> cells_{};
    int x_ = 1;
    int y_ = 1;
    rendition style_;
    std::size_t offset_ = 0;  // of the byte being played, for fault messages
};

}  // namespace test_support
