// Tests that run once for each kernel built into the program, forcing it by name; a kernel
// this processor cannot run is skipped.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "report/scan/scan_choices.hpp"
#include "support/memory_source.hpp"

namespace test_support {

class every_kernel : public ::testing::TestWithParam<std::string_view> {
  protected:
    void SetUp() override {
        memory_source nothing("");
        if (!report::scan_log_with(nothing, "", GetParam())) {
            GTEST_SKIP() << "this processor cannot run the " << GetParam() << " kernel";
        }
    }

    // Scans `log` with this test's kernel, reading `read_size` bytes into a block at a time
    // from a source that hands over at most `chunk` bytes at a time.
    report::activity scan(std::string_view log, std::string_view user,
                          std::size_t read_size = report::log_read_size,
                          std::size_t chunk = std::size_t{1} << 20) const {
        memory_source source(log, chunk);
        return *report::scan_log_with(source, user, GetParam(), read_size);
    }
};

inline std::string kernel_test_name(const ::testing::TestParamInfo<std::string_view>& info) {
    return std::string(info.param);
}

}  // namespace test_support
