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

}  // namespace
