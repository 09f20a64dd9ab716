/*
 * Reads one line from the caller key by key, with an echo made only of characters, spaces and
 * backspaces. read_line flushes, checks the caller, waits for a key, then either returns or hands
 * the key to edited_line, which changes its list of characters and the screen together. The cursor
 * index and the caller's screen cursor have to stay in step, because each redraw starts from
 * there. Text is kept as UTF-8 whatever encoding the keys come in, and what was typed so far is
 * returned whichever way the line ends.
 */
#include <xferbar/door/line_editor.hpp>

#include <array>
#include <vector>

#include <xferbar/platform/text_output.hpp>
#include "platform/cp437_utf8.hpp"
#include "platform/utf8.hpp"

namespace xferbar::door {
namespace {

constexpr char back_one = '\b';

// The UTF-8 of the character a key gives, or nothing for a key that is no character.
std::string character_of(const key& pressed, dos::encoding keys) {
    if (pressed.code != key_code::character || pressed.text.empty()) {
        return {};
    }
    // A code page 437 key is a single byte, so only the first byte of its text is converted: 0x82
    // becomes the two bytes C3 A9.
    if (keys == dos::encoding::cp437) {
        std::array<char, dos::max_utf8_bytes> utf8{};
        return std::string(utf8.data(), dos::cp437_to_utf8(pressed.text.data(), 1, utf8.data()));
    }
    // The C1 controls are no text: a terminal may act on them as on ESC sequences.
    const dos::utf8_char first = dos::first_utf8_char(pressed.text);
    const bool c1_control = first.code_point >= 0x80 && first.code_point < 0xA0;
    // The size check lets through only a text that is exactly one character, so that one entry of
    // the line stays one step of the cursor.
    return first.valid && !c1_control && first.size == pressed.text.size() ? pressed.text
                                                                           : std::string();
}

// The line as it is being edited: its characters, each in UTF-8, and the cursor's place.
class edited_line {
  public:
    explicit edited_line(std::size_t most) : most_(most) {}

    // Applies one key; a key the line has no use for changes nothing.
    void apply(const key& pressed, dos::encoding keys) {
        switch (pressed.code) {
            case key_code::backspace:
                if (cursor_ > 0) {
                    // Moving first puts the doomed character at the cursor, and the rest goes as
                    // for Delete: at the end of "abc" the echo is a backspace, a space and a
                    // backspace.
                    move_left(1);
                    erase_at_cursor();
                }
                return;
            case key_code::del:
                if (cursor_ < characters_.size()) {
                    erase_at_cursor();
                }
                return;
            case key_code::left:
                move_left(cursor_ > 0 ? 1 : 0);
                return;
            case key_code::home:
                move_left(cursor_);
                return;
            case key_code::right:
                move_right(cursor_ < characters_.size() ? 1 : 0);
                return;
            case key_code::end:
                move_right(characters_.size() - cursor_);
                return;
            default:
                insert(character_of(pressed, keys));
                return;
        }
    }

    std::string text() const {
        std::string joined;
        for (const std::string& ch : characters_) {
            joined += ch;
        }
        return joined;
    }

  private:
    void insert(const std::string& ch) {
        // The limit counts characters, not bytes; a key past it is dropped without an echo.
        if (ch.empty() || characters_.size() >= most_) {
            return;
        }
        characters_.insert(characters_.begin() + static_cast<std::ptrdiff_t>(cursor_), ch);
        ++cursor_;
        dos::write_utf8(ch);
        redraw_after_cursor(0);
    }

    void erase_at_cursor() {
        characters_.erase(characters_.begin() + static_cast<std::ptrdiff_t>(cursor_));
        redraw_after_cursor(1);
    }

    // Writes the characters after the cursor again, then `cleared` spaces over what stood
    // past the line's end, and brings the cursor back.
    void redraw_after_cursor(std::size_t cleared) {
        const std::size_t after = characters_.size() - cursor_;
        for (std::size_t i = cursor_; i < characters_.size(); ++i) {
            dos::write_utf8(characters_[i]);
        }
        // Needs one screen column per character. Delete at the start of "abc" writes "bc", one
        // space over the old "c", then 2 + 1 backspaces.
        dos::write(std::string(cleared, ' ') + std::string(after + cleared, back_one));
    }

    void move_left(std::size_t by) {
        // The index is unsigned, so callers must never pass more than cursor_; at the start they
        // pass 0, which writes an empty string.
        cursor_ -= by;
        dos::write(std::string(by, back_one));
    }

    void move_right(std::size_t by) {
        for (std::size_t i = 0; i < by; ++i) {
            // Writing a character again is what moves the screen cursor right over it.
            dos::write_utf8(characters_[cursor_++]);
        }
    }

    std::size_t most_;
    std::vector<std::string> characters_;
    // An index into characters_, from 0 up to its size; at the size, a new character goes at the
    // end.
    std::size_t cursor_ = 0;
};

}  // namespace

line_input read_line(connection& caller, session_clock& session, std::size_t max_characters) {
    edited_line line(max_characters);
    for (;;) {
        // The echo of the last key must reach the caller before the wait for the next one.
        dos::flush();
        if (caller.state_of_caller() != caller_state::connected) {
            return {line_end::hung_up, line.text()};
        }
        const session_input got = read_key(caller, session, std::chrono::milliseconds(-1));
        switch (got.what) {
            case session_event::key:
                break;
            case session_event::timed_out:
                // Goes round the outer loop, so the caller's state is looked at again before the
                // next wait.
                continue;
            case session_event::hung_up:
                return {line_end::hung_up, line.text()};
            case session_event::time_up:
                return {line_end::time_up, line.text()};
            case session_event::idle:
                return {line_end::idle, line.text()};
        }
        if (got.key.code == key_code::enter) {
            return {line_end::entered, line.text()};
        }
        if (got.key.code == key_code::escape) {
            return {line_end::escaped, line.text()};
        }
        line.apply(got.key, caller.key_encoding());
    }
}

}  // namespace xferbar::door
