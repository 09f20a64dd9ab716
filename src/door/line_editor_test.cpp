/*
 * Plays a caller at the far end of a socket pair and checks what read_line returns and which bytes
 * it echoes. The fixture sets the output encoding, opens the door's end as a connection and undoes
 * this when it goes. Each case sends its keys up front, runs read_line to its end and only then
 * looks at the echo.
 */
#include <xferbar/door/line_editor.hpp>

#include <gtest/gtest.h>

#include <string>

#include <xferbar/platform/text_output.hpp>
#include "support/socket_pair.hpp"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using xferbar::door::line_end;
using xferbar::door::line_input;
using xferbar::dos::encoding;

// The door's end of a socket pair as the caller, keys in `keys` and output in `output`.
struct editing {
    // The encoding in force is saved in the initializer, before the body replaces it; it outlasts
    // the object, so the destructor has to put it back.
    editing(encoding keys, encoding output) : before(xferbar::dos::output_encoding()) {
        xferbar::dos::set_encoding(output);
        xferbar::door::connection_settings settings;
        settings.input = keys;
        // A lone ESC is told from the start of a sequence only by this wait running out; a short
        // one keeps the Escape test quick.
        settings.escape_wait = 20ms;
        opening = xferbar::door::open_socket(sockets.door(), settings);
        EXPECT_EQ(opening.problem, "");
    }
    ~editing() {
        opening.caller.reset();
        xferbar::dos::set_encoding(before);
        // A caller who hung up leaves the output path failed.
        xferbar::dos::clear_output_error();
    }

    line_input type(const std::string& keys, std::size_t most = 10,
                    std::chrono::seconds idle = 0s) {
        // Empty keys send nothing, which lets a test fill and close the caller's end itself
        // beforehand.
        if (!keys.empty()) {
            sockets.send(keys);
        }
        xferbar::door::session_clock session(std::nullopt, idle);
        return xferbar::door::read_line(*opening.caller, session, most);
    }

    encoding before;
    test_support::socket_pair sockets;
    xferbar::door::connection_opening opening;
};

TEST(LineEditor, KeysEditTheLineAndEchoAsTheyGo) {
    struct example {
        const char* what;
        std::string keys;
        std::string text;
        std::string echo;
    };
    // The echo shows each redraw. For "ac", Left, "b": "ac", one backspace, then "b" with the "c"
    // after it written again, and a backspace to stand before the "c". The "s" suffix on the End
    // example keeps the NUL after its CR, which a plain literal would lose.
    const example examples[] = {
        {"typed", "abc\r", "abc", "abc"},
        {"Backspace", "abc\x7F\bd\r", "ad", "abc\b \b\b \bd"},
        {"Left, then a character put in", "ac\x1B[Db\r", "abc", "ac\bbc\b"},
        {"Home and Delete", "abc\x1B[H\x1B[3~\r", "bc", "abc\b\b\bbc \b\b\b"},
        {"End after Home", "ab\x1B[H\x1B[FZ\r\0"s, "abZ", "ab\b\babZ"},
        {"Right at the end, Left at the start: nothing", "\x1B[Da\x1B[C\r", "a", "a"},
        {"at most 10 characters", "0123456789ab\r", "0123456789", "0123456789"},
        {"controls and tabs are no text", "a\x01\tb\r", "ab", "ab"},
        {"telnet commands are no keys", "\xFF\xFB\x01x\xFF\xFD\x03y\r\n", "xy", "xy"},
    };
    for (const example& e : examples) {
        // A new connection for each example, so that received() holds the echo of that line alone.
        editing line(encoding::cp437, encoding::cp437);
        const line_input got = line.type(e.keys);
        EXPECT_EQ(got.end, line_end::entered) << e.what;
        EXPECT_EQ(got.text, e.text) << e.what;
        EXPECT_EQ(line.sockets.received(), e.echo) << e.what;
    }
}

TEST(LineEditor, CharactersInEitherEncodingComeBackAsUnicode) {
    {
        // A code page 437 caller's é (0x82) and box line (0xCD), echoed as they were typed.
        editing line(encoding::cp437, encoding::cp437);
        // The text comes back as UTF-8 while the echo is turned into the output encoding again,
        // here the same two bytes.
        const line_input got = line.type("\x82\xCD\r");
        EXPECT_EQ(got.text, "\xC3\xA9\xE2\x95\x90");
        EXPECT_EQ(line.sockets.received(), "\x82\xCD");
    }
    {
        // Backspace takes the whole of a UTF-8 character; a C1 control is no text.
        editing line(encoding::utf8, encoding::utf8);
        // The literal is split before "a" because a hex escape would take that letter as one more
        // digit.
        const line_input got = line.type(
            "\xC3\xA9\xE2\x95\x90\x7F"
            "a\xC2\x9B\r");
        EXPECT_EQ(got.text,
                  "\xC3\xA9"
                  "a");
        EXPECT_EQ(line.sockets.received(),
                  "\xC3\xA9\xE2\x95\x90\b \b"
                  "a");
    }
}

TEST(LineEditor, EscapeHangUpAndIdleAreToldApartFromEnter) {
    {
        editing line(encoding::cp437, encoding::cp437);
        // Nothing follows the ESC, so it counts as the Escape key, and the "ab" before it is still
        // returned.
        const line_input got = line.type("ab\x1B");
        EXPECT_EQ(got.end, line_end::escaped);
        EXPECT_EQ(got.text, "ab");
    }
    {
        editing line(encoding::cp437, encoding::cp437);
        line.sockets.send("ab");
        line.sockets.close_caller();
        // Only the ending is checked, not how much of "ab" was read before the hang-up was seen.
        EXPECT_EQ(line.type("").end, line_end::hung_up);
    }
    {
        editing line(encoding::cp437, encoding::cp437);
        // An idle limit of one second with no key after "a": this case takes about that long to
        // run.
        EXPECT_EQ(line.type("a", 10, 1s).end, line_end::idle);
    }
}

}  // namespace
