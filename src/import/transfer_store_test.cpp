// The store gives back every transfer once, by day and time, equal ones in the order taken,
// whether they stayed in its buffer or were spilled to disk and merged back.
#include "import/transfer_store.hpp"

#include <gtest/gtest.h>

#include <memory>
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
            store.take(t, static_cast<std::uint32_t>(i / 400));  // files read in turn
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
            EXPECT_EQ(out.from, static_cast<std::uint32_t>(index / 400));
        }
        EXPECT_FALSE(store.next(out));
        EXPECT_FALSE(store.peek_day(first));
    }
}

// Files read side by side into parts of a store give what one store taking them file after
// file gives: equal keys in the order of their files, then as each file gave them.
TEST(TransferStore, PartsGiveWhatOneReadingFileAfterFileGives) {
    const test_support::temp_dir dir;
    constexpr std::uint32_t files = 7;
    std::vector<std::vector<transfer>> of_file(files);
    std::mt19937 random(11);
    for (int i = 0; i < 3000; ++i) {
        transfer t;
        t.date = civil_date{2025, 12, 1 + static_cast<int>(random() % 2)};
        t.order_seconds = static_cast<int>(random() % 4) * 60;
        t.shown_minutes = t.order_seconds / 60;
        t.caller = "caller " + std::to_string(i);
        of_file[random() % files].push_back(t);
    }
    transfer_store one(dir.path(), 2000);
    for (std::uint32_t f = 0; f < files; ++f) {
        for (const transfer& t : of_file[f]) {
            one.take(t, f);
        }
    }
    transfer_store whole(dir.path(), 6000);
    std::vector<std::unique_ptr<transfer_sink>> parts;
    for (int p = 0; p < 3; ++p) {
        parts.push_back(whole.part(3));
    }
    for (std::uint32_t f = 0; f < files; ++f) {
        for (const transfer& t : of_file[f]) {
            parts[f % 3]->take(t, f);
        }
    }
    for (auto& part : parts) {
        whole.take_part(std::move(part));
    }
    one.finish();
    whole.finish();
    EXPECT_EQ(whole.taken(), one.taken());
    stored_transfer a;
    stored_transfer b;
    while (one.next(a)) {
        ASSERT_TRUE(whole.next(b));
        EXPECT_EQ(b.t, a.t);
        EXPECT_EQ(b.from, a.from);
    }
    EXPECT_FALSE(whole.next(b));
}

}  // namespace
}  // namespace import
