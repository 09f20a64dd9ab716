// What the readers' tests share: a table of source texts with the files.log lines and the
// count of unreadable lines each must give, and the day their logs are named for.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "import/civil_date.hpp"
#include "import/log_line.hpp"
#include "import/source_read.hpp"

namespace import {

struct reader_case {
    const char* what;
    std::string source;
    std::vector<std::string> lines;  // what files.log gets, in the order read
    std::size_t unreadable = 0;
};

inline std::vector<std::string> lines_of(const source_read& found) {
    std::vector<std::string> lines;
    for (const transfer& t : found.transfers()) {
        lines.push_back(log_line(t).value_or("(unwritable)"));
    }
    return lines;
}

inline void check(const std::vector<reader_case>& cases,
                  const std::function<void(std::string_view, source_read&)>& read) {
    for (const reader_case& c : cases) {
        source_read found;
        read(c.source, found);
        EXPECT_EQ(lines_of(found), c.lines) << c.what;
        EXPECT_EQ(found.unreadable_count(), c.unreadable) << c.what;
    }
}

inline constexpr civil_date december_first{2025, 12, 1};

}  // namespace import
