/*
 * Runs scripted byte strings through a key_decoder and a telnet_filter and compares what comes out
 * with tables of expected results. For the decoder, scripted_bytes plays the caller, and keys_of
 * calls next until the hang-up and turns each result into a string, so that a whole run compares
 * as one vector. The filter is fed a byte at a time and what it lets through is gathered. Each
 * example starts with a new decoder or filter, so no state passes from one to the next.
 */
#include "door/key_decoder.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "door/telnet_filter.hpp"

namespace {

using namespace std::chrono_literals;
using xferbar::door::byte_status;
using xferbar::door::decoded;
using xferbar::door::key_code;
using xferbar::door::next_byte;

// The bytes a caller sends; a '|' stands for a pause longer than the escape wait. After the
// last byte the caller hangs up.
class scripted_bytes final : public xferbar::door::byte_source {
  public:
    explicit scripted_bytes(const std::string& script) {
        for (const char ch : script) {
            // The cast keeps bytes from 0x80 up at 128 to 255 also where char is signed: "\x82" is
            // queued as 130.
            bytes_.push_back(ch == '|'
                                 ? next_byte{byte_status::timed_out, 0}
                                 : next_byte{byte_status::byte, static_cast<unsigned char>(ch)});
        }
    }

    // The wait is ignored: a pause is an entry in the queue, so no test sleeps. Once the queue is
    // empty each further call answers hung_up again, which lets the decoder meet the end in the
    // middle of a sequence and still report it afterwards.
    next_byte next(std::chrono::milliseconds) override {
        if (bytes_.empty()) {
            return {byte_status::hung_up, 0};
        }
        const next_byte byte = bytes_.front();
        bytes_.pop_front();
        return byte;
    }

  private:
    std::deque<next_byte> bytes_;
};

// Every key of `script`, named: a key's code number, or "C:text" for a character and
// control key, "R:row,column" for a cursor report; "hang-up" at the end.
std::vector<std::string> keys_of(const std::string& script,
                                 xferbar::dos::encoding input = xferbar::dos::encoding::cp437) {
    scripted_bytes source(script);
    xferbar::door::key_decoder decoder(100ms, input);
    std::vector<std::string> names;
    // Ends only on a hang-up, which the source is sure to give once the script is used up.
    for (;;) {
        const decoded next = decoder.next(source, 1000ms);
        switch (next.what) {
            case decoded::kind::key:
                // Both codes are written alike, so the expected "C:\x03" does not tell a control
                // key from a character.
                if (next.key.code == key_code::character || next.key.code == key_code::control) {
                    names.push_back("C:" + next.key.text);
                } else {
                    names.push_back(std::to_string(static_cast<int>(next.key.code)));
                }
                break;
            case decoded::kind::cursor_report:
                names.push_back("R:" + std::to_string(next.row) + "," +
                                std::to_string(next.column));
                break;
            // Recorded, not passed over, so that a test sees how many results a dropped sequence
            // gives.
            case decoded::kind::nothing:
                names.push_back("skipped");
                break;
            // No expected list holds "pause": the one in "\x1B|" must be used up in deciding that
            // the ESC stands alone, or the example fails.
            case decoded::kind::timed_out:
                names.push_back("pause");
                break;
            case decoded::kind::hung_up:
                names.push_back("hang-up");
                return names;
        }
    }
}

std::string name(key_code code) {
    return std::to_string(static_cast<int>(code));
}

// Each example must give exactly one key and then the hang-up, so a sequence that leaves a byte
// unread fails by the extra entry. "\r\n" is therefore one Enter, and the 5 in "\x1B[1;5A" does
// not change the key. "\x1B[1;2R" is F3 here, while "\x1B[24;80R" in the next test is a cursor
// report, though both end in R.
TEST(KeyDecoder, TheSequencesTerminalsSend) {
    struct example {
        std::string bytes;
        key_code code;
    };
    const example examples[] = {
        {"\x1B[A", key_code::up},        {"\x1BOB", key_code::down},
        {"\x1B[C", key_code::right},     {"\x1BOD", key_code::left},
        {"\x1B[1;5A", key_code::up},     {"\x1B[H", key_code::home},
        {"\x1BOH", key_code::home},      {"\x1B[1~", key_code::home},
        {"\x1B[7~", key_code::home},     {"\x1B[F", key_code::end},
        {"\x1B[4~", key_code::end},      {"\x1B[8~", key_code::end},
        {"\x1B[K", key_code::end},       {"\x1B[5~", key_code::page_up},
        {"\x1B[V", key_code::page_up},   {"\x1B[6~", key_code::page_down},
        {"\x1B[U", key_code::page_down}, {"\x1B[2~", key_code::insert},
        {"\x1B[@", key_code::insert},    {"\x1B[3~", key_code::del},
        {"\x1BOP", key_code::f1},        {"\x1BOS", key_code::f4},
        {"\x1B[11~", key_code::f1},      {"\x1B[[A", key_code::f1},
        {"\x1B[[E", key_code::f5},       {"\x1B[15~", key_code::f5},
        {"\x1B[17~", key_code::f6},      {"\x1B[21~", key_code::f10},
        {"\x1B[23~", key_code::f11},     {"\x1B[24;2~", key_code::f12},
        {"\x1B[1;2R", key_code::f3},     {"\x1BOM", key_code::enter},
        {"\r", key_code::enter},         {"\r\n", key_code::enter},
        {"\n", key_code::enter},         {"\x7F", key_code::backspace},
        {"\b", key_code::backspace},     {"\t", key_code::horizontal_tab},
        {"\x1B|", key_code::escape},
    };
    for (const example& e : examples) {
        EXPECT_EQ(keys_of(e.bytes), (std::vector<std::string>{name(e.code), "hang-up"}))
            << ::testing::PrintToString(e.bytes);
    }
}

// Covers where one key ends and the next begins. A second CR is an Enter of its own, unlike the LF
// of "\r\n". The bytes C3 A9 are two characters in cp437 and one in UTF-8, and a UTF-8 lead byte
// with no continuation byte after it comes out alone, leaving the q intact. Of the 65 digits, 64
// go with the dropped sequence and the last is a key.
TEST(KeyDecoder, CharactersEscapeAndWhatNamesNoKey) {
    struct example {
        std::string bytes;
        std::vector<std::string> keys;
        xferbar::dos::encoding input = xferbar::dos::encoding::cp437;
    };
    const std::string esc = name(key_code::escape);
    const std::string up = name(key_code::up);
    const std::string enter = name(key_code::enter);
    const example examples[] = {
        // ESC followed at once by a key that starts no sequence: both keys.
        {"\x1Bq", {esc, "C:q"}},
        {"\x1B\x1B[A", {esc, up}},
        {"\r\r", {enter, enter}},
        {"\x03", {"C:\x03"}},
        {"\x1B[99~q", {"skipped", "C:q"}},
        {"\x1B[24;80R", {"R:24,80"}},
        // A sequence cut short by a pause is dropped; what follows is a key again.
        {"\x1B[|q", {"skipped", "C:q"}},
        {"\x82\xC3\xA9", {"C:\x82", "C:\xC3", "C:\xA9"}},
        {"\xC3\xA9\xE2\x94\x80z",
         {"C:\xC3\xA9", "C:\xE2\x94\x80", "C:z"},
         xferbar::dos::encoding::utf8},
        {"\xC3q", {"C:\xC3", "C:q"}, xferbar::dos::encoding::utf8},
        {"\x1B", {esc}},
        // Digits without end: dropped after a bound, the rest are keys again.
        {"\x1B[" + std::string(65, '1'), {"skipped", "C:1"}},
    };
    for (const example& e : examples) {
        // The hang-up ends every run, so the table leaves it out and it is added here.
        std::vector<std::string> expected = e.keys;
        expected.push_back("hang-up");
        EXPECT_EQ(keys_of(e.bytes, e.input), expected) << ::testing::PrintToString(e.bytes);
    }
}

TEST(TelnetFilter, LeavesTheCallersBytes) {
    struct example {
        std::string sent;
        std::string left;
    };
    using namespace std::string_literals;
    // The literals are split before b, c and d because a hex escape takes in all hex digits that
    // follow: "\x01b" would be one escape. The s suffix keeps the NUL bytes, at which a plain
    // literal turned into a string would end. In the example with \x1F the doubled 0xFF is data
    // within the subnegotiation and must not end it.
    const example examples[] = {
        {"ab", "ab"},
        {"\xFF\xFF", "\xFF"},
        {"a\xFF\xFB\x01"
         "b\xFF\xFD\x03"
         "c\xFF\xFC\x22\xFF\xFE\x18"
         "d",
         "abcd"},
        {"\xFF\xFA\x18\x00xterm\xFF\xF0q"s, "q"},
        {"\xFF\xFA\x1F\x00\x50\xFF\xFF\x00\x19\xFF\xF0q"s, "q"},
        {"\xFF\xF1\xFF\xF9x", "x"},
        {"\r\0q"s, "\rq"},
        {"\r\nq", "\r\nq"},
        {"\0q"s, "\0q"s},
    };
    for (const example& e : examples) {
        // Lives for the whole example, since a command spans several calls of take.
        xferbar::door::telnet_filter filter;
        std::string left;
        for (const char ch : e.sent) {
            // Tests whether there is a byte, not its value, so the NUL of "\0q" is kept.
            if (const auto byte = filter.take(static_cast<unsigned char>(ch))) {
                left += static_cast<char>(*byte);
            }
        }
        EXPECT_EQ(left, e.left) << ::testing::PrintToString(e.sent);
    }
}

}  // namespace
