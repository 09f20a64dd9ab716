#include "name_search.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using finish = report::name_search::finish;

struct search_case {
    std::string name;
    finish then;
    std::size_t repeat;
    // The narrowing positions, in the order they are checked.
    std::vector<std::uint8_t> narrowing;
};

TEST(NameSearch, ChoosesHowToNarrowEachKindOfName) {
    const search_case cases[] = {
        // First and last characters alone.
        {"", finish::nothing, 0, {}},
        {"ab", finish::nothing, 0, {}},
        // A short name: every inner position, from the end backwards.
        {"John", finish::nothing, 0, {2, 1}},
        // A short repeat: its positions, then the runs.
        {"aaaa", finish::repeats, 1, {}},
        {"abcabc", finish::repeats, 3, {2, 1}},
        // A repeat longer than half the stretch is not followed by doubling.
        {"abcdefghiabcdefghi",
         finish::compare,
         0,
         {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        // A long name: a stretch of 16 that cannot occur twice within 8 bytes.
        {std::string(30, 'a') + "b",
         finish::compare,
         0,
         {29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15}},
    };
    for (const search_case& c : cases) {
        SCOPED_TRACE(c.name);
        const report::name_search search(c.name);
        EXPECT_EQ(search.then(), c.then);
        if (c.then == finish::repeats) {
            EXPECT_EQ(search.repeat(), c.repeat);
        }
        const auto narrowing = search.narrowing();
        EXPECT_EQ(std::vector<std::uint8_t>(narrowing.begin(), narrowing.end()), c.narrowing);
        EXPECT_LE(narrowing.size(), report::name_search::stretch);
    }
}

TEST(NameSearch, FirstAndLastCharactersSufficeOnlyForShortNamesWithoutAFinalCr) {
    EXPECT_TRUE(report::name_search("a").ends_suffice());
    EXPECT_TRUE(report::name_search("ab").ends_suffice());
    EXPECT_FALSE(report::name_search("a\r").ends_suffice());
    EXPECT_FALSE(report::name_search("abc").ends_suffice());
    EXPECT_TRUE(report::name_search("a\r").ends_in_cr());
}

}  // namespace
