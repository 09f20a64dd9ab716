// The store gives back every transfer once, by day and time, equal ones in the order taken,
// whether they stayed in its buffer or were spilled to disk and merged back.
#include "import/transfer_store.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace import {
namespace {

TEST(TransferStore, GivesEveryTransferBackInOrderThroughSpilledRuns) {
    const test_support::temp_dir dir;
    for (const std::size_t budget : {std::size_t{1} << 20U, std::size_t{300}}) {
        transfer_store store(dir.path(), budget);
        std::mt19937 random(7);
        std::vector<transfer> taken;
        for (int i = 0; i < 2000; ++i) {
            transfer t;
            t.date = civil_date{1999 + static_cast<int>(random() % 3), 12, 31};
            t.order_seconds = static_cast<int>(random() % 5) - 1;
            t.shown_minutes = t.order_seconds < 0 ? -1 : 0;
            t.caller = "caller " + std::to_string(i);  // says the order it was taken in
            t.file = i % 3 == 0 ? "" : std::string(static_cast<std::size_t>(i % 90), 'f');
            t.dir = i % 2 == 0 ? direction::upload : direction::download;
            store.take(t, static_cast<std::uint32_t>(i % 5));
            taken.push_back(t);
        }
        store.finish();
        std::vector<transfer> expected = taken;
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
            return order_key(a.date, a.order_seconds) < order_key(b.date, b.order_seconds);
        });
        civil_date first{};
        ASSERT_TRUE(store.peek_day(first));
        EXPECT_EQ(first, expected.front().date);
        stored_transfer out;
        for (const transfer& t : expected) {
            ASSERT_TRUE(store.next(out)) << budget;
            EXPECT_EQ(out.t, t) << budget;
            const int index = std::stoi(t.caller.substr(std::string("caller ").size()));
            EXPECT_EQ(out.from, static_cast<std::uint32_t>(index % 5));
        }
        EXPECT_FALSE(store.next(out));
        EXPECT_FALSE(store.peek_day(first));
    }
}

}  // namespace
}  // namespace import
