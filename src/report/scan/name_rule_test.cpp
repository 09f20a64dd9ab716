#include "name_rule.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using report::name_match;

TEST(NameRule, EachKindOfName) {
    const struct {
        std::string name;
        name_match match;
        std::string text;
    } cases[] = {
        {"", name_match::every_piece, ""},
        {"John Smith", name_match::substring, "John Smith"},
        {std::string(79, 'a'), name_match::substring, std::string(79, 'a')},
        // Longer than any piece, a NUL, or a newline before the end: never in a piece.
        {std::string(80, 'a'), name_match::no_piece, std::string(80, 'a')},
        {"Bo\0b"s, name_match::no_piece, "Bo\0b"s},
        {"Bob\nSmith", name_match::no_piece, "Bob\nSmith"},
        // A final newline: the name ends its piece's line.
        {"Bob\n", name_match::line_ending, "Bob"},
        {"\n", name_match::line_ending, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const report::name_rule rule = report::rule_for(c.name);
        EXPECT_EQ(rule.match, c.match);
        EXPECT_EQ(rule.text, c.text);
        EXPECT_EQ(rule.marked(), c.match == name_match::substring);
    }
}

}  // namespace
