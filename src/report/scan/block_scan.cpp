#include "block_scan.hpp"

namespace report {
namespace {

// The name the kernels mark, if any.
std::string_view marked_name(const user_pattern& user) {
    return user.marked() ? user.text : std::string_view();
}

}  // namespace

block_scanner::block_scanner(std::string_view user, const kernel& kernel, std::size_t read_size)
    : user_(classify_user(user)),
      search_(marked_name(user_)),
      kernel_(*kernel.code),
      reader_(read_size),
      marks_(kernel_),
      indexer_(user_, kernel_) {}

activity block_scanner::scan(xferbar::dos::byte_source& log) {
    while (!reader_.log_ended()) {
        const std::size_t read = reader_.fill(log);
        // The marker finds where an end-of-file mark ends the log.
        const std::size_t length = marks_.mark(reader_.data(), read, search_);
        if (length < read) {
            reader_.end_log();
        }
        const std::size_t counted =
            indexer_.index(reader_.data(), length, marks_, reader_.log_ended());
        reader_.carry(counted, length);
    }
    return indexer_.result();
}

}  // namespace report
