// The check of a kernel's marker against marks found byte by byte, from what each row
// means, on blocks built against names that take each way of narrowing down the starts.
// Each kernel's marks test compiles the kernel's body for its instructions and runs this.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "mark_rows.hpp"
#include "name_search.hpp"
#include "support/log_generators.hpp"

namespace marks_check {

using namespace std::string_literals;
using report::bit_word;
using report::word_bits;
using test_support::fill_against;

// The marks of one word found a byte at a time, straight from what each row means. The
// block's buffer goes on past `length`, as a kernel's does.
inline report::mark_rows reference_marks(const std::vector<char>& block, std::size_t length,
                                         std::string_view name) {
    report::mark_rows rows{};
    const std::string_view marker = report::upload_marker;
    for (std::size_t i = 0; i < (length + word_bits - 1) / word_bits * word_bits; ++i) {
        const char* at = block.data() + i;
        const bit_word bit = bit_word{1} << (i % word_bits);
        const std::size_t w = i / word_bits;
        const auto mark = [&](auto& row, bool set) { row[w] |= set ? bit : 0; };
        mark(rows.line_end, *at == '\n');
        mark(rows.cr, *at == '\r');
        mark(rows.nul, *at == '\0');
        mark(rows.upload, std::memcmp(at, marker.data(), marker.size()) == 0);
        const bool before_lf = i + name.size() < length && at[name.size()] == '\n';
        mark(rows.name, !name.empty() && std::memcmp(at, name.data(), name.size()) == 0 &&
                            !(name.back() == '\r' && before_lf));
        rows.any[w] = rows.nul[w] | rows.upload[w] | rows.name[w];
    }
    return rows;
}

// Names that take each way of narrowing down the starts, with and without a final CR.
inline const std::string names[] = {
    "",
    "a",
    "\r",
    "ab",
    "b\r",
    "John Smith",
    std::string(16, 'a'),
    "abaababaabaab\r",
    std::string(39, 'a'),
    std::string(20, '\r'),
    "abababababababababababab",
    "aabaabaabaabaabaabaab\r",
    "abcdefghabcdefghabcdefgh",
    std::string(30, 'a') + "b",
    "abcdefghiabcdefghiabc",
    std::string(20, 'a') + "\r",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab",
};

// Marks blocks of the log built against each name with `kernel`'s marker, `mark(block,
// length, search, rows)`, which marks every row, and compares each row with the marks found
// byte by byte.
template <class Marker>
void expect_marks_of_each_row(std::string_view kernel, const Marker& mark) {
    std::mt19937 random(1993);
    std::vector<char> block(report::max_block + report::mark_room);
    const auto rows_of = [](const report::mark_rows& rows) {
        return std::array{&rows.line_end, &rows.cr, &rows.nul, &rows.upload, &rows.name, &rows.any};
    };
    const char* const row_names[] = {"line_end", "cr", "nul", "upload", "name", "any"};
    for (const std::string& name : names) {
        const report::name_search search(name);
        for (int round = 0; round < 6; ++round) {
            fill_against(block, name, random);
            const std::size_t length = round == 0 ? report::max_block : 1 + random() % 3000;
            const auto want =
                std::make_unique<report::mark_rows>(reference_marks(block, length, name));
            auto got = std::make_unique<report::mark_rows>();
            const std::size_t log_end = mark(block.data(), length, search, *got);
            const void* end_mark = std::memchr(block.data(), '\x1A', length);
            ASSERT_EQ(log_end, end_mark == nullptr
                                   ? length
                                   : static_cast<const char*>(end_mark) - block.data())
                << kernel << ", name \"" << name << "\", length " << length;
            for (std::size_t r = 0; r < rows_of(*want).size(); ++r) {
                const auto& want_row = *rows_of(*want)[r];
                const auto& got_row = *rows_of(*got)[r];
                for (std::size_t w = 0; w * word_bits < length; ++w) {
                    ASSERT_EQ(got_row[w], want_row[w])
                        << kernel << ", row " << row_names[r] << ", word " << w << ", name \""
                        << name << "\", length " << length;
                }
            }
        }
    }
}

}  // namespace marks_check
