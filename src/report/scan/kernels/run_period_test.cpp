#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "kernels/tested_kernel.hpp"

namespace {

// The line end and CR rows of `bytes`.
std::unique_ptr<report::mark_rows> rows_of(std::string_view bytes) {
    auto rows = std::make_unique<report::mark_rows>();
    rows->line_end.fill(0);
    rows->cr.fill(0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const report::bit_word bit = report::bit_word{1} << (i % report::word_bits);
        rows->line_end[i / report::word_bits] |= bytes[i] == '\n' ? bit : 0;
        rows->cr[i / report::word_bits] |= bytes[i] == '\r' ? bit : 0;
    }
    return rows;
}

TEST(RunPeriod, TheLastLineOfEachShortLength) {
    // Newlines at 3 (2 characters: the CR of its CR LF is not one), 5 (none), 10 (4)
    // and 12 (1).
    const std::string_view run = "ab\r\n\r\nabcd\na\n";
    const auto found = report::tested_kernel::last_lines_with_chars(*rows_of(run), 0, run.size());
    EXPECT_EQ(found, (std::array<std::size_t, 5>{12, 12, 10, 10, 10}));
}

TEST(RunPeriod, LinesBeforeTheRunDoNotCountAndALoneCrDoes) {
    // The run starts at 4; "\r\r\n" holds one character, a CR that is not before the LF.
    const std::string_view bytes = "abcd\r\r\n\n";
    const auto found =
        report::tested_kernel::last_lines_with_chars(*rows_of(bytes), 4, bytes.size());
    EXPECT_EQ(found,
              (std::array<std::size_t, 5>{7, 6, report::no_bit, report::no_bit, report::no_bit}));
}

TEST(RunPeriod, FindsLinesWordsBackAcrossAThousandEmptyLines) {
    std::string bytes = "abcd\n";
    bytes += std::string(1000, '\n');
    const auto found =
        report::tested_kernel::last_lines_with_chars(*rows_of(bytes), 0, bytes.size());
    EXPECT_EQ(found, (std::array<std::size_t, 5>{bytes.size() - 1, 4, 4, 4, 4}));
}

}  // namespace
