// The scan of the log a block at a time, in three stages: the block reader fills a block,
// the kernel's marker marks it in one pass (line ends, NULs, "U/L", the user name's
// starts, and where an end-of-file mark ends the log), and the block indexer counts its
// pieces from the marks. The same pieces, counts and dates as reading the log piece by
// piece, at about the cost of reading the file.
#pragma once

#include <cstddef>
#include <string_view>

#include "block_indexer.hpp"
#include "block_marks.hpp"
#include "block_reader.hpp"
#include "kernels/kernel.hpp"
#include "name_search.hpp"
#include "platform/byte_source.hpp"
#include "report/scan/activity.hpp"
#include "report/scan/scan_choices.hpp"
#include "user_pattern.hpp"

namespace report {

class block_scanner {
  public:
    // `read_size` (1 to log_read_size) is how much is read into a block at a time; tests
    // make it small to put block ends everywhere.
    block_scanner(std::string_view user, const kernel& kernel,
                  std::size_t read_size = log_read_size);

    activity scan(xferbar::dos::byte_source& log);

  private:
    user_pattern user_;
    name_search search_;
    const kernel_code& kernel_;
    block_reader reader_;
    block_marks marks_;
    block_indexer indexer_;
};

}  // namespace report
