#include "log_period.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

std::string shown_date(const report::period_date& date) {
    return std::string(report::shown(date));
}

TEST(LogPeriod, TheFirstPieceStartsItAndAPendingPieceCountsOnlyWhenApplied) {
    const std::string_view block = "931201 Bob\r\n931202 Al\r\n93\r\n";
    report::log_period period;
    period.count(block.data(), {0, 10, true}, true);
    EXPECT_EQ(shown_date(period.start()), "12/01/93");
    // The second line sets every date place: it waits, and the third, shorter, applies it
    // first.
    period.pend({12, 21, true});
    EXPECT_EQ(shown_date(period.end()), "12/01/93");
    period.count(block.data(), {23, 25, true}, false);
    EXPECT_EQ(std::string(period.end().data(), 9), std::string("\n\0/02/93\0", 9));
    period.pend({0, 10, true});
    period.flush(block.data());
    EXPECT_EQ(shown_date(period.end()), "12/01/93");
    EXPECT_EQ(shown_date(period.start()), "12/01/93");
}

TEST(LogPeriod, AShortPieceLeavesTheLongerPiecesBytesPastItsZero) {
    report::log_period period;
    EXPECT_EQ(shown_date(period.end()), "");
    period.take("931201 Bob", {0, 10, true});
    EXPECT_EQ(shown_date(period.end()), "12/01/93");
    // "93\n" and its zero take four places; 01 stays in the day's places.
    period.take("93", {0, 2, true});
    EXPECT_EQ(shown_date(period.end()), "\n");
    // Four characters and a zero: the fifth place is zero, the sixth keeps its 1.
    period.take("9312", {0, 4, false});
    EXPECT_EQ(std::string(period.end().data(), 9), std::string("12/\0"
                                                               "1/93\0",
                                                               9));
    period.take("", {0, 0, true});
    EXPECT_EQ(std::string(period.end().data(), 9), std::string("12/\0"
                                                               "1/\n\0\0",
                                                               9));
}

}  // namespace
