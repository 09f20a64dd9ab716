/*
 * Checks the mapping of counts onto columns in two ways that must agree: the integer split, and
 * the float mapping cut to a whole number. Tables of worked cases fix the expected columns, and a
 * sweep over small counts compares the two directly. Beyond the counts a float can hold, only the
 * integer split is held to the exact answer. The float mappings are also tested alone, from both
 * ends of the range.
 */
#include "report/scale.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using report::rev_scale;
using report::scale;
using report::split_column;

// The page's bar runs from column 4 to column 76.
constexpr int tx = 4;
constexpr int bx = 76;

// The counts become floats before the division, so large ones are already rounded here. The cast
// drops the fraction, which for results of 4 and up is the whole part: 7 of 10 gives 0.7 * 72 + 4
// = 54.4, so 54.
int truncated_scale(std::int64_t dwn, std::int64_t tot) {
    return static_cast<int>(scale(static_cast<float>(dwn), static_cast<float>(tot), 0.0F,
                                  static_cast<float>(bx), static_cast<float>(tx)));
}

struct split_case {
    std::int64_t dwn, tot;
    int column;
};

TEST(SplitColumn, TheChartsSplitTable) {
    const split_case cases[] = {
        {7, 10, 54},                               // 54.4
        {1, 3, 28},                                // exactly 28
        {2, 3, 52},                                // exactly 52
        {1, 7, 14},                                // 14.29
        {0, 5, 4},     {5, 5, 76},   {1, 100, 4},  // 4.72: the red part is column 4 alone
        {99, 100, 75}, {27, 40, 52}, {9, 12, 58},
    };
    for (const split_case& c : cases) {
        EXPECT_EQ(split_column(c.dwn, c.tot, tx, bx), c.column) << c.dwn << " of " << c.tot;
        EXPECT_EQ(truncated_scale(c.dwn, c.tot), c.column) << c.dwn << " of " << c.tot;
    }
}

// Within 16-bit counts the float mapping is exact, so the two must agree everywhere.
TEST(SplitColumn, EqualsTheTruncatedScaleForSmallCounts) {
    // Totals start at 1 because split_column divides by tot. ASSERT stops at the first mismatch,
    // where EXPECT could report about two million.
    for (std::int64_t tot = 1; tot <= 2000; ++tot) {
        for (std::int64_t dwn = 0; dwn <= tot; ++dwn) {
            ASSERT_EQ(split_column(dwn, tot, tx, bx), truncated_scale(dwn, tot))
                << dwn << " of " << tot;
        }
    }
    for (const std::int64_t tot : {32766, 32767}) {
        for (std::int64_t dwn = 0; dwn <= tot; ++dwn) {
            ASSERT_EQ(split_column(dwn, tot, tx, bx), truncated_scale(dwn, tot))
                << dwn << " of " << tot;
        }
    }
}

TEST(SplitColumn, StaysExactWhereAFloatCannotHoldTheCounts) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const split_case cases[] = {
        {16'777'217, 16'777'218, 75},
        // 16,777,219 rounds up to the float 16,777,220, so the float mapping says 76.
        {16'777'219, 16'777'220, 75},
        {16'777'220, 16'777'220, 76},
        {1, 16'777'220, 4},
        {(std::int64_t{1} << 53) + 1, (std::int64_t{1} << 53) + 2, 75},
        {max - 1, max, 75},
        {max, max, 76},
        {max / 2, max, 39},  // 39.99...
        {max / 2 + 1, max, 40},
        {0, max, 4},
    };
    for (const split_case& c : cases) {
        EXPECT_EQ(split_column(c.dwn, c.tot, tx, bx), c.column) << c.dwn << " of " << c.tot;
    }
    // Both counts become the same float, so the ratio is 1 and the bar looks full, while the table
    // above expects 75 for the same pair.
    EXPECT_EQ(truncated_scale(16'777'219, 16'777'220), 76)
        << "the float mapping is no longer exact";
}

TEST(SplitColumn, FollowsTheBarItIsGiven) {
    EXPECT_EQ(split_column(1, 2, 1, 11), 6);
    // A bar of no width runs no steps and returns tx.
    EXPECT_EQ(split_column(1, 3, 10, 10), 10);
    EXPECT_EQ(split_column(2, 3, 0, 1), 0);
    EXPECT_EQ(split_column(3, 3, 0, 1), 1);
}

TEST(Scale, MapsTheInputRangeOntoTheOutputRange) {
    EXPECT_FLOAT_EQ(scale(7, 10, 0, 76, 4), 54.4F);
    EXPECT_FLOAT_EQ(scale(1, 7, 0, 76, 4), 4.0F + 72.0F / 7.0F);
    EXPECT_FLOAT_EQ(scale(5, 10, 0, 100, 0), 50.0F);
    EXPECT_FLOAT_EQ(scale(15, 20, 10, 0, 100), 50.0F);  // a falling output range
    // Input is not clamped: -5 / 10 * 72 + 4 = -32.
    EXPECT_FLOAT_EQ(scale(-5, 10, 0, 76, 4), -32.0F);   // outside the input range
    EXPECT_EQ(scale(0, 10, 0, 76, 4), 4.0F);
    EXPECT_EQ(scale(10, 10, 0, 76, 4), 76.0F);
}

// 15 / 22 * 22 is 14.999999999999998 in double precision; rounded to a float it is the
// whole 15 that real arithmetic gives, so truncation does not cut it to 14.
TEST(Scale, AWholeResultIsNotCutToTheNumberBelow) {
    EXPECT_EQ(static_cast<int>(scale(15, 22, 0, 22, 0)), 15);
    EXPECT_EQ(static_cast<int>(scale(13, 23, 0, 23, 0)), 13);
    EXPECT_EQ(static_cast<int>(scale(1, 3, 0, 76, 4)), 28);
    EXPECT_EQ(static_cast<int>(scale(2, 3, 0, 76, 4)), 52);
}

TEST(RevScale, GivesTheSameMappingFromTheUpperEnd) {
    EXPECT_FLOAT_EQ(rev_scale(7, 10, 0, 76, 4), 54.4F);
    EXPECT_FLOAT_EQ(rev_scale(15, 20, 10, 0, 100), 50.0F);
    EXPECT_EQ(rev_scale(10, 10, 0, 76, 4), 76.0F);
    EXPECT_EQ(rev_scale(0, 10, 0, 76, 4), 4.0F);
    // The two formulas multiply and divide in a different order, so their last bits may differ;
    // EXPECT_FLOAT_EQ allows for that.
    for (int input = 0; input <= 30; ++input) {
        EXPECT_FLOAT_EQ(rev_scale(static_cast<float>(input), 30, 0, 76, 4),
                        scale(static_cast<float>(input), 30, 0, 76, 4))
            << input;
    }
}

}  // namespace
