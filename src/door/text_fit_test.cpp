/*
 * Checks the text functions against tables of examples in both encodings, chosen so that counting
 * bytes in place of characters would give other results. Malformed UTF-8, empty text and words
 * longer than the width are among them.
 */
#include <xferbar/door/text_fit.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using xferbar::door::character_count;
using xferbar::door::cut_text;
using xferbar::door::pad_text;
using xferbar::door::wrap_text;
using xferbar::dos::encoding;

// "Café" with its é in each encoding, and a box-drawing line of three characters.
const std::string cafe_utf8 = "Caf\xC3\xA9";
// Four bytes for four characters, where the UTF-8 form takes five.
const std::string cafe_cp437 = "Caf\x82";
// Nine bytes, so a cut to three characters has to keep them all.
const std::string box_utf8 = "\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90";

TEST(TextFit, CountsCutsAndPadsByCharacters) {
    struct example {
        std::string text;
        encoding text_is;
        std::size_t count;
        std::string cut_to_3;
        std::string padded_to_6;
    };
    // Each text is counted, cut to 3 and padded to 6. "abcdefgh" shows that padding also cuts: its
    // 8 characters come back as "abcdef", with no spaces.
    const example examples[] = {
        {cafe_utf8, encoding::utf8, 4, "Caf", cafe_utf8 + "  "},
        {cafe_cp437, encoding::cp437, 4, "Caf", cafe_cp437 + "  "},
        // UTF-8 bytes read as code page 437 are a byte each.
        {cafe_utf8, encoding::cp437, 5, "Caf", cafe_utf8 + " "},
        {box_utf8, encoding::utf8, 3, box_utf8, box_utf8 + "   "},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", encoding::utf8, 4, "\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9  "},
        // A lone lead byte and a stray continuation are one replacement each.
        {"a\xC3"
         "b\x80",
         encoding::utf8, 4,
         "a\xC3"
         "b",
         "a\xC3"
         "b\x80  "},
        {"", encoding::utf8, 0, "", "      "},
        {"abcdefgh", encoding::cp437, 8, "abc", "abcdef"},
    };
    for (const example& e : examples) {
        EXPECT_EQ(character_count(e.text, e.text_is), e.count) << e.text;
        EXPECT_EQ(cut_text(e.text, 3, e.text_is), e.cut_to_3) << e.text;
        EXPECT_EQ(pad_text(e.text, 6, e.text_is), e.padded_to_6) << e.text;
    }
}

TEST(TextFit, WrapsAtSpacesAndBreaksLongWords) {
    struct example {
        std::string text;
        std::size_t width;
        encoding text_is;
        std::vector<std::string> lines;
    };
    // "abcdefghij klm" at width 4 takes both ways of breaking: no space lies in the first five
    // characters, so "abcd" and then "efgh" are cut off, and "ij klm" breaks at its space. Six box
    // characters at width 4 split after the fourth, at byte 12.
    const example examples[] = {
        {"the quick brown fox", 10, encoding::cp437, {"the quick", "brown fox"}},
        {"the quick brown fox", 9, encoding::cp437, {"the quick", "brown fox"}},
        {"abcdefghij klm", 4, encoding::cp437, {"abcd", "efgh", "ij", "klm"}},
        {"one\n\ntwo", 10, encoding::cp437, {"one", "", "two"}},
        {"", 10, encoding::cp437, {}},
        // By characters: four é fit a width of 4 though they take eight bytes.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 " + cafe_utf8,
         4,
         encoding::utf8,
         {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", cafe_utf8}},
        {box_utf8 + box_utf8,
         4,
         encoding::utf8,
         {box_utf8 + "\xE2\x95\x90", "\xE2\x95\x90\xE2\x95\x90"}},
    };
    for (const example& e : examples) {
        EXPECT_EQ(wrap_text(e.text, e.width, e.text_is), e.lines) << e.text;
    }
}

TEST(TextFit, CodePage437TurnsIntoUtf8) {
    // 0x18 is a control code in ASCII, but here it must come out as the up arrow code page 437
    // shows for it, E2 86 91.
    EXPECT_EQ(xferbar::door::to_utf8(cafe_cp437 + "\xCD\x18", encoding::cp437),
              cafe_utf8 + "\xE2\x95\x90\xE2\x86\x91");
    // Text that is UTF-8 already must pass unchanged; converting it again would turn each byte of
    // the é into a character of its own.
    EXPECT_EQ(xferbar::door::to_utf8(cafe_utf8, encoding::utf8), cafe_utf8);
}

}  // namespace
