/*
 * Checks the reader against what fgets gives for a DOS text stream, feeding it from memory in
 * chunks of chosen sizes. A helper collects the pieces as C strings, and one test looks at the raw
 * buffer instead, because a C string hides what follows a zero byte.
 */
#include "platform/text_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_source.hpp"

namespace {

using namespace std::string_literals;

// Every piece read with the given read size, as the C string each one leaves.
std::vector<std::string> pieces(const std::string& bytes, std::size_t chunk,
                                std::size_t size = 80) {
    test_support::memory_source source(bytes, chunk);
    xferbar::dos::text_reader reader(source);
    std::vector<std::string> found;
    std::vector<char> buffer(size + 1, 'x');
    while (reader.read_piece(buffer.data(), size)) {
        found.emplace_back(buffer.data());
    }
    return found;
}

TEST(TextReader, ReadsLikeFgetsOnADosTextStream) {
    using list = std::vector<std::string>;
    struct example {
        const char* name;
        std::string bytes;
        list expected;
    };
    // Pieces are read with size 80, so each holds at most 79 characters: 79 letters fill one and
    // their newline comes alone in the next. With 78 letters the CR LF still fits, as it counts
    // once, and 200 letters split into 79, 79 and 42.
    const example cases[] = {
        {"empty input", "", {}},
        {"one line", "abc\n", {"abc\n"}},
        {"CR before LF is dropped", "ab\r\ncd\r\n", {"ab\n", "cd\n"}},
        {"a lone CR stays", "a\rb\r", {"a\rb\r"}},
        {"CR CR LF keeps the first CR", "a\r\r\n", {"a\r\n"}},
        {"no final newline", "ab\ncd", {"ab\n", "cd"}},
        {"Ctrl-Z ends the input",
         "ab\ncd\x1A"
         "ef\n",
         {"ab\n", "cd"}},
        {"Ctrl-Z first",
         "\x1A"
         "ab\n",
         {}},
        {"CR before Ctrl-Z stays", "ab\r\x1A\n", {"ab\r"}},
        {"empty lines", "\n\n", {"\n", "\n"}},
        {"79 characters and newline", std::string(79, 'a') + "\n", {std::string(79, 'a'), "\n"}},
        {"78 characters and CR LF", std::string(78, 'a') + "\r\n", {std::string(78, 'a') + "\n"}},
        {"200 characters",
         std::string(200, 'a'),
         {std::string(79, 'a'), std::string(79, 'a'), std::string(42, 'a')}},
    };
    for (const example& c : cases) {
        // Chunks of 1 put every CR and LF in separate reads; the largest holds each input whole.
        // The pieces must not depend on it.
        for (const std::size_t chunk : {1, 2, 3, 7, 1 << 20}) {
            EXPECT_EQ(pieces(c.bytes, chunk), c.expected) << c.name << ", chunks of " << chunk;
        }
    }
}

TEST(TextReader, KeepsNulBytesAndLeavesTheRestOfTheBufferAlone) {
    const std::string bytes = "ab\0cd\nxy"s;
    test_support::memory_source source(bytes);
    xferbar::dos::text_reader reader(source);
    char buffer[10] = "123456789";
    ASSERT_TRUE(reader.read_piece(buffer, 10));
    // Six characters and the closing zero fill indexes 0 to 6, so the "89" at 7 and 8 is
    // untouched.
    EXPECT_EQ(std::string(buffer, 10), "ab\0cd\n\0"s + "89\0"s);
    ASSERT_TRUE(reader.read_piece(buffer, 10));
    // Only indexes 0 to 2 are written; "cd" and its newline remain from the piece before.
    EXPECT_EQ(std::string(buffer, 10), "xy\0cd\n\0"s + "89\0"s);
    EXPECT_FALSE(reader.read_piece(buffer, 10));
    EXPECT_EQ(std::string(buffer, 10), "xy\0cd\n\0"s + "89\0"s);
}

}  // namespace
