/*
 * Plays a stream of terminal bytes onto a fixed grid of cells and throws at the first byte or
 * sequence it does not accept. play goes through the bytes once: a control sequence goes to
 * control, a line feed to move_to, and a byte to be shown to put. The grid, the cursor and the
 * current style last from one call to the next, so a screen may be played in pieces, but a control
 * sequence must be whole within one call.
 */
#include "support/screen_model.hpp"

#include <vector>

namespace test_support {
namespace {

constexpr char esc = '\x1B';

// Parameter bytes of a control sequence (digits, ';' and the private markers) and its
// final byte.
bool is_parameter(char byte) {
    // A byte from 0x80 up fails both this test and the next whether char is signed or not: it is
    // either negative or above the range.
    return byte >= 0x30 && byte <= 0x3F;
}
bool is_final(char byte) {
    return byte >= 0x40 && byte <= 0x7E;
}

// Controls a DOS console acts on instead of showing their code page 437 glyph; the page
// never sends them, so they count as stray bytes. 0x18 (the up arrow) is a glyph.
bool is_stray_control(char byte) {
    return byte == '\0' || byte == '\a' || byte == '\b' || byte == '\t';
}

// "12;40" as {12, 40}; an empty or non-numeric parameter gives nothing.
bool parse_numbers(std::string_view params, std::vector<int>& numbers) {
    numbers.clear();
    while (true) {
        const std::size_t end = params.find(';');
        const std::string_view part = params.substr(0, end);
        // Four digits at most keep the value at 9999 or below, so the sum cannot overflow. The
        // empty case also catches "12;", whose last round sees nothing after the semicolon.
        if (part.empty() || part.size() > 4) {
            return false;
        }
        int value = 0;
        for (char digit : part) {
            if (digit < '0' || digit > '9') {
                return false;
            }
            value = value * 10 + (digit - '0');
        }
        numbers.push_back(value);
        if (end == std::string_view::npos) {
            return true;
        }
        params.remove_prefix(end + 1);
    }
}

}  // namespace

void screen_model::play(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Set once for a whole sequence, so a fault inside it names the position of its ESC.
        offset_ = i;
        const char byte = bytes[i];
        if (byte == esc) {
            if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
                fault("ESC not followed by [");
            }
            std::size_t end = i + 2;
            while (end < bytes.size() && is_parameter(bytes[end])) {
                ++end;
            }
            // Reached at the end of the input as well as at a byte that is neither parameter nor
            // final.
            if (end >= bytes.size() || !is_final(bytes[end])) {
                fault("unfinished control sequence");
            }
            // For ESC[3;5H at i = 0, end stops at 5, so the parameters are the 3 bytes "3;5" and
            // the final byte is H. Setting i to 5 lets the loop go on at byte 6.
            control(bytes.substr(i + 2, end - (i + 2)), bytes[end]);
            i = end;
        } else if (byte == '\r') {
            x_ = 1;
        } else if (byte == '\n') {
            // A line feed keeps the column, and one standing at 81 after a full row counts as 80.
            // There is no scrolling: on row 25 this is a fault.
            move_to(x_ > columns ? columns : x_, y_ + 1);
        } else if (is_stray_control(byte)) {
            fault("stray control byte " + std::to_string(static_cast<unsigned char>(byte)));
        } else {
            put(byte);
        }
    }
}

const cell& screen_model::at(int x, int y) const {
    if (x < 1 || x > columns || y < 1 || y > rows) {
        throw screen_fault("no cell at column " + std::to_string(x) + ", row " + std::to_string(y));
    }
    return cells_[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)];
}

std::string screen_model::row_text(int y) const {
    std::string text;
    for (int x = 1; x <= columns; ++x) {
        text += at(x, y).byte;
    }
    return text;
}

void screen_model::control(std::string_view params, char final_byte) {
    const std::string shown = "ESC[" + std::string(params) + final_byte;
    if (final_byte == 'm') {
        select_rendition(params);
        return;
    }
    std::vector<int> numbers;
    if (!parse_numbers(params, numbers)) {
        fault("bad parameters in " + shown);
    }
    // The row comes first in the sequence, the column first in move_to. Both must be given.
    if (final_byte == 'H' && numbers.size() == 2) {
        move_to(numbers[1], numbers[0]);
    } else if (final_byte == 'J' && numbers == std::vector<int>{2}) {
        // Blanks every cell to a space in the default rendition; the cursor and the current style
        // stay.
        cells_ = {};
    } else if (numbers.size() == 1 && numbers[0] > 0 && final_byte >= 'A' && final_byte <= 'D') {
        const int n = numbers[0];
        // After a write in column 80 the cursor is at 81, but moves count from 80: ESC[1D then
        // leads to 79.
        const int x = x_ > columns ? columns : x_;
        switch (final_byte) {
            case 'A':
                move_to(x, y_ - n);
                break;
            case 'B':
                move_to(x, y_ + n);
                break;
            case 'C':
                move_to(x + n, y_);
                break;
            default:
                move_to(x - n, y_);
                break;
        }
    } else {
        fault("unknown sequence " + shown);
    }
}

void screen_model::select_rendition(std::string_view params) {
    std::vector<int> numbers;
    if (!parse_numbers(params, numbers)) {
        fault("bad SGR parameters ESC[" + std::string(params) + "m");
    }
    // Each parameter changes the style left by the one before it, so a 0 undoes only what stands
    // to its left.
    for (int n : numbers) {
        if (n == 0) {
            style_ = rendition{};
        } else if (n == 1) {
            style_.bold = true;
        } else if (n == 5) {
            style_.blink = true;
        } else if (n >= 30 && n <= 37) {
            style_.foreground = n;
        } else if (n >= 40 && n <= 47) {
            style_.background = n;
        } else {
            fault("unknown SGR parameter " + std::to_string(n));
        }
    }
}

void screen_model::move_to(int x, int y) {
    // Checked before the cursor changes, so the fault message shows where it stood before the
    // move.
    if (x < 1 || x > columns || y < 1 || y > rows) {
        fault("cursor sent off the screen to column " + std::to_string(x) + ", row " +
              std::to_string(y));
    }
    x_ = x;
    y_ = y;
}

// The cursor may stand just past column 80 after a write there; only a further write
// would leave the row.
void screen_model::put(char byte) {
    if (x_ > columns) {
        fault("write past column 80 on row " + std::to_string(y_));
    }
    cells_[static_cast<std::size_t>(y_ - 1)][static_cast<std::size_t>(x_ - 1)] = {byte, style_};
    ++x_;
}

void screen_model::fault(const std::string& what) const {
    throw screen_fault("byte " + std::to_string(offset_) + ": " + what + " (cursor at column " +
                       std::to_string(x_) + ", row " + std::to_string(y_) + ")");
}

}  // namespace test_support
