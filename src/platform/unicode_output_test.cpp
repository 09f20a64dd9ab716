// Characters given as Unicode and text given as UTF-8, on code page 437 and UTF-8 outputs.
#include <xferbar/platform/text_output.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <xferbar/platform/encoding.hpp>
#include "support/iconv.hpp"

namespace {

using namespace std::string_literals;
using xferbar::dos::encoding;

// The bytes `write` sends on an output of `chosen`; code page 437 is set again after.
std::string sent_in(encoding chosen, const std::function<void()>& write) {
    xferbar::dos::capture out;
    xferbar::dos::set_encoding(chosen);
    write();
    xferbar::dos::set_encoding(encoding::cp437);
    return out.take();
}

struct both_encodings_case {
    const char* what;
    std::function<void()> write;
    std::string cp437;
    std::string utf8;
};

void expect_in_both(const both_encodings_case& c) {
    EXPECT_EQ(sent_in(encoding::cp437, c.write), c.cp437) << c.what << ", code page 437";
    EXPECT_EQ(sent_in(encoding::utf8, c.write), c.utf8) << c.what << ", UTF-8";
}

TEST(UnicodeCharacter, IsItsCodePage437ByteOrItsUtf8) {
    const both_encodings_case cases[] = {
        {"the full block", [] { xferbar::dos::write_char(U'\u2588'); }, "\xDB", "\u2588"},
        {"a double line corner as char16_t", [] { xferbar::dos::write_char(u'\u2554'); }, "\xC9",
         "\u2554"},
        {"an accented letter as wchar_t", [] { xferbar::dos::write_char(L'\u00E9'); }, "\x82",
         "\u00E9"},
        {"a PC glyph of a control byte", [] { xferbar::dos::write_char(U'\u2191'); }, "\x18",
         "\u2191"},
        {"the house of 0x7F", [] { xferbar::dos::write_char(U'\u2302'); }, "\x7F", "\u2302"},
        {"the no-break space", [] { xferbar::dos::write_char(U'\u00A0'); }, "\xFF", "\u00A0"},
        {"ASCII", [] { xferbar::dos::write_char(U'A'); }, "A", "A"},
        {"a newline leaves as CR LF", [] { xferbar::dos::write_char(U'\n'); }, "\r\n", "\r\n"},
        {"ESC stays ESC", [] { xferbar::dos::write_char(U'\x1B'); }, "\x1B", "\x1B"},
        {"a control is the control, not a PC glyph", [] { xferbar::dos::write_char(U'\x01'); },
         "\x01", "\x01"},
        {"a letter code page 437 lacks", [] { xferbar::dos::write_char(U'\u00C0'); }, "?",
         "\u00C0"},
        {"a character beyond the Basic Multilingual Plane",
         [] { xferbar::dos::write_char(U'\U0001F600'); }, "?", "\U0001F600"},
        {"a lone surrogate is no character", [] { xferbar::dos::write_char(u'\xD800'); }, "?", "?"},
        {"a code above U+10FFFF is no character",
         [] { xferbar::dos::write_unicode(static_cast<char32_t>(0x110000)); }, "?", "?"},
        {"a negative wchar_t is no character",
         [] { xferbar::dos::write_char(static_cast<wchar_t>(-1)); }, "?", "?"},
#if defined(__cpp_char8_t)
        {"an ASCII char8_t", [] { xferbar::dos::write_char(u8'a'); }, "a", "a"},
        {"a char8_t that is one piece of a longer character",
         [] { xferbar::dos::write_char(static_cast<char8_t>(0xC3)); }, "?", "?"},
#endif
    };
    for (const auto& c : cases) {
        expect_in_both(c);
    }
}

// The PC glyphs of BEL, BS, TAB, LF, CR and ESC have no byte a terminal would show: that
// byte would ring, move the cursor or start a sequence.
TEST(UnicodeCharacter, GlyphsOfTheControlsATerminalActsOnAreReplaced) {
    for (const char32_t glyph :
         {U'\u2022', U'\u25D8', U'\u25CB', U'\u25D9', U'\u266A', U'\u2190'}) {
        EXPECT_EQ(sent_in(encoding::cp437, [glyph] { xferbar::dos::write_unicode(glyph); }), "?")
            << static_cast<std::uint32_t>(glyph);
    }
}

// An integer code is a code page 437 byte by its value, whatever its type: never its low
// eight bits (0x2588 once drew 0x88).
TEST(IntegerCode, IsAByteByItsValueOrTheReplacement) {
    const struct {
        const char* what;
        std::function<void()> write;
        std::string sent;
    } cases[] = {
        {"an int", [] { xferbar::dos::write_char(0xC4); }, "\xC4"},
        {"an unsigned int", [] { xferbar::dos::write_char(0xC4u); }, "\xC4"},
        {"a long", [] { xferbar::dos::write_char(0xDBL); }, "\xDB"},
        {"a short", [] { xferbar::dos::write_char(static_cast<short>(0xB3)); }, "\xB3"},
        {"a std::uint8_t", [] { xferbar::dos::write_char(std::uint8_t{0xDB}); }, "\xDB"},
        {"a std::int8_t", [] { xferbar::dos::write_char(std::int8_t{-37}); }, "\xDB"},
        {"a char widened to a negative int", [] { xferbar::dos::write_char(-60); }, "\xC4"},
        {"the lowest of those", [] { xferbar::dos::write_char(-128); }, "\x80"},
        {"the highest byte", [] { xferbar::dos::write_char(255); }, "\xFF"},
        {"one past the bytes", [] { xferbar::dos::write_char(256); }, "?"},
        {"a Unicode code as an int", [] { xferbar::dos::write_char(0x2588); }, "?"},
        {"one below the signed bytes", [] { xferbar::dos::write_char(-129); }, "?"},
        {"a long past the bytes", [] { xferbar::dos::write_char(0x1DBL); }, "?"},
        {"the lowest long long", [] { xferbar::dos::write_char(LLONG_MIN); }, "?"},
        {"the highest unsigned long long", [] { xferbar::dos::write_char(ULLONG_MAX); }, "?"},
        {"an unsigned short past the bytes",
         [] { xferbar::dos::write_char(static_cast<unsigned short>(0x1C4)); }, "?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sent_in(encoding::cp437, c.write), c.sent) << c.what;
    }
    // On a UTF-8 output such a byte is its code page 437 character, as write() sends it.
    EXPECT_EQ(sent_in(encoding::utf8, [] { xferbar::dos::write_char(0xC4); }), "\u2500");
}

TEST(Utf8Text, IsCodePage437ForCodePage437CallersAndPassesForUtf8Ones) {
    const both_encodings_case cases[] = {
        {"accented text", [] { xferbar::dos::write_utf8("Caf\u00E9"); }, "Caf\x82", "Caf\u00E9"},
        {"lines and blocks", [] { xferbar::dos::write_utf8("\u2554\u2550\u2557\u2588\u2591"); },
         "\xC9\xCD\xBB\xDB\xB0", "\u2554\u2550\u2557\u2588\u2591"},
        {"each newline leaves as CR LF", [] { xferbar::dos::write_utf8("\u00E9\n\nb\n"); },
         "\x82\r\n\r\nb\r\n", "\u00E9\r\n\r\nb\r\n"},
        {"sequences and controls pass", [] { xferbar::dos::write_utf8("\x1B[0m\a\x01"); },
         "\x1B[0m\a\x01", "\x1B[0m\a\x01"},
        {"a character code page 437 lacks, each once",
         [] { xferbar::dos::write_utf8("\u00C0 \U0001F600!"); }, "? ?!", "\u00C0 \U0001F600!"},
        {"NUL is a character like any other", [] { xferbar::dos::write_utf8("a\0b"s); }, "a\0b"s,
         "a\0b"s},
        {"empty text", [] { xferbar::dos::write_utf8(""); }, "", ""},
#if defined(__cpp_char8_t)
        {"char8_t text is UTF-8 text", [] { xferbar::dos::write(u8"\u00E9\n"); }, "\x82\r\n",
         "\u00E9\r\n"},
#endif
    };
    for (const auto& c : cases) {
        expect_in_both(c);
    }
}

// Each piece of invalid UTF-8 is one replacement: a byte that starts no character, or the
// longest start of a character that breaks off. The valid text around it is kept.
TEST(Utf8Text, InvalidPiecesBecomeOneReplacementEach) {
    const struct {
        const char* what;
        std::string text;
        std::string replaced;
    } cases[] = {
        {"a lone continuation byte", "a\x80z", "a?z"},
        {"a lead byte at the end", "a\xC3", "a?"},
        {"a lead byte before ASCII", "\xC3(", "?("},
        {"a three-byte character cut short", "\xE2\x94(", "?("},
        {"a four-byte character cut short at the end", "\xF0\x9F\x98", "?"},
        {"an overlong slash", "\xC0\xAF", "??"},
        {"an overlong three-byte form", "\xE0\x80\xAF", "???"},
        {"a surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"a byte no UTF-8 holds", "\xFF\xF5", "??"},
        {"a newline ends a character cut short", "\xE2\n", "?\r\n"},
    };
    for (const auto& c : cases) {
        const auto write = [&] { xferbar::dos::write_utf8(c.text); };
        EXPECT_EQ(sent_in(encoding::cp437, write), c.replaced) << c.what << ", code page 437";
        EXPECT_EQ(sent_in(encoding::utf8, write), c.replaced) << c.what << ", UTF-8";
    }
    // The characters on either side stay whole.
    expect_in_both({"valid text around an invalid byte",
                    [] { xferbar::dos::write_utf8("\u2588\xBF\u2588"); }, "\xDB?\xDB",
                    "\u2588?\u2588"});
}

// The first and last characters of each length, and those beside the surrogates, are
// valid: each passes whole on a UTF-8 output and is one replacement on a code page 437
// one (none of them is a PC glyph).
TEST(Utf8Text, TheEndsOfEachValidRangePassWhole) {
    for (const std::string ch :
         {"\u0080", "\u07FF", "\u0800", "\uD7FF", "\uE000", "\uFFFD", "\U00010000", "\U0010FFFF"}) {
        const auto write = [&] { xferbar::dos::write_utf8("<" + ch + ">"); };
        EXPECT_EQ(sent_in(encoding::utf8, write), "<" + ch + ">") << ch.size() << " bytes";
        EXPECT_EQ(sent_in(encoding::cp437, write), "<?>") << ch.size() << " bytes";
    }
}

// What iconv makes of the code page 437 high half comes back as those bytes: every
// character of the table maps back to its own byte.
TEST(Utf8Text, TheCodePage437HighHalfComesBackAsItsBytes) {
    std::string high;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        high += static_cast<char>(byte);
    }
    const std::optional<std::string> utf8 = test_support::iconv_cp437_to_utf8(high);
    if (!utf8) {
        GTEST_SKIP() << "iconv with CP437 is not on this machine";
    }
    EXPECT_EQ(sent_in(encoding::cp437, [&] { xferbar::dos::write_utf8(*utf8); }), high);
    EXPECT_EQ(sent_in(encoding::utf8, [&] { xferbar::dos::write_utf8(*utf8); }), *utf8);
}

// Every byte the UTF-8 output draws as a PC glyph comes back as that byte from the glyph.
TEST(Utf8Text, EveryPcGlyphComesBackAsItsByte) {
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        const std::string glyph =
            sent_in(encoding::utf8, [byte] { xferbar::dos::write_char(static_cast<char>(byte)); });
        if (glyph.size() == 1 || byte == '\n') {
            continue;  // a byte that passes as itself
        }
        EXPECT_EQ(sent_in(encoding::cp437, [&] { xferbar::dos::write_utf8(glyph); }),
                  std::string(1, static_cast<char>(byte)))
            << "byte " << byte;
    }
}

}  // namespace
