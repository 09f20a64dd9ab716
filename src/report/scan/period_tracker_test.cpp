#include "period_tracker.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string shown_date(const report::period_tracker& period) {
    return std::string(report::shown(period.date()));
}

TEST(PeriodTracker, AShortPieceLeavesTheLongerPiecesBytesPastItsZero) {
    report::period_tracker period;
    EXPECT_EQ(shown_date(period), "");
    period.take("931201 Bob", 10, true);
    EXPECT_EQ(shown_date(period), "12/01/93");
    // "93\n" and its zero take four places; 01 stays in the day's places.
    period.take("93", 2, true);
    EXPECT_EQ(shown_date(period), "\n");
    // Four characters and a zero: the fifth place is zero, the sixth keeps its 1.
    period.take("9312", 4, false);
    EXPECT_EQ(std::string(period.date().data(), 9), std::string("12/\0"
                                                                "1/93\0",
                                                                9));
    period.take("", 0, true);
    EXPECT_EQ(std::string(period.date().data(), 9), std::string("12/\0"
                                                                "1/\n\0\0",
                                                                9));
}

}  // namespace
