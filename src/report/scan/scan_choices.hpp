// The choices scan_log makes for itself, left to the caller: which kernel marks the log's
// blocks, and how much of the log goes into a block. For the tests, the fuzzer and the
// benchmark, which must reach every kernel and put block ends anywhere.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/byte_source.hpp"
#include "platform/text_reader.hpp"
#include "report/scan/activity.hpp"

namespace report {

// How much of the log scan_log reads into a block at a time.
inline constexpr std::size_t log_read_size = xferbar::dos::file_read_size;

// The kernels built into the program, plain code first and the fastest last, whether or
// not this processor can run them. scan_log uses the last one the processor can run.
std::vector<std::string_view> kernel_names();

// scan_log with the named kernel, reading `read_size` bytes of the log (1 to
// log_read_size) into a block at a time. Nothing when this processor cannot run the
// kernel or no kernel has that name.
std::optional<activity> scan_log_with(xferbar::dos::byte_source& log, std::string_view name,
                                      std::string_view kernel,
                                      std::size_t read_size = log_read_size);

}  // namespace report
