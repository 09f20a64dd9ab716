#include "user_pattern.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using report::user_rule;

TEST(UserPattern, EachKindOfName) {
    const struct {
        std::string user;
        user_rule rule;
        std::string text;
    } cases[] = {
        {"", user_rule::every_piece, ""},
        {"John Smith", user_rule::substring, "John Smith"},
        {std::string(79, 'a'), user_rule::substring, std::string(79, 'a')},
        // Longer than any piece, a NUL, or a newline before the end: never in a piece.
        {std::string(80, 'a'), user_rule::no_piece, std::string(80, 'a')},
        {"Bo\0b"s, user_rule::no_piece, "Bo\0b"s},
        {"Bob\nSmith", user_rule::no_piece, "Bob\nSmith"},
        // A final newline: the name ends its piece's line.
        {"Bob\n", user_rule::line_ending, "Bob"},
        {"\n", user_rule::line_ending, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        const report::user_pattern pattern = report::classify_user(c.user);
        EXPECT_EQ(pattern.rule, c.rule);
        EXPECT_EQ(pattern.text, c.text);
        EXPECT_EQ(pattern.marked(), c.rule == user_rule::substring);
    }
}

}  // namespace
