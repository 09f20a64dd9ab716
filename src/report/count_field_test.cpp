/*
 * Checks the text made for a count and a field width, from zero up to the largest 64-bit count.
 */
#include "report/count_field.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(CountField, DigitsThatFitStandAndOthersShrinkToTheSmallestUnitThatFits) {
    struct example {
        std::int64_t count;
        std::size_t width;
        const char* shown;
    };
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // Rows sit on both sides of a unit change: 99'999'999 in 6 characters gives 99999k, while
    // 100'000'000 would need 7 as 100000k and so moves on to 100M.
    const example examples[] = {
        {0, 6, "0"},
        {999'999, 6, "999999"},
        {1'000'000, 6, "1000k"},
        {1'999'999, 6, "1999k"},
        {99'999'999, 6, "99999k"},
        {100'000'000, 6, "100M"},
        {9'999'999, 7, "9999999"},
        {10'000'003, 7, "10000k"},
        {99'999'999, 8, "99999999"},
        {123'456'791, 8, "123456k"},
        {1'000'000'000'000, 6, "1000G"},
        {most, 8, "9223372T"},
        {most, 7, "9223P"},
        {most, 2, "9E"},
        {most, 19, "9223372036854775807"},
    };
    for (const example& e : examples) {
        EXPECT_EQ(report::count_field(e.count, e.width).text(), e.shown)
            << e.count << " in " << e.width;
    }
}

}  // namespace
