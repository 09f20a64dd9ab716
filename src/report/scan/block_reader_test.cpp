/*
 * Drives the block reader by hand through fills and carries over an in-memory log, checking the
 * bytes of each block and when the log counts as ended.
 */
#include "block_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/memory_source.hpp"

namespace {

std::string_view block(const report::block_reader& reader, std::size_t length) {
    return {reader.data(), length};
}

TEST(BlockReader, ReadsCarriesOverAndEnds) {
    test_support::memory_source log("930701 Bob\r\n930702 Al", 8);
    report::block_reader reader(report::log_read_size);
    std::size_t length = reader.fill(log);
    EXPECT_EQ(block(reader, length), "930701 B");
    // The kernels read past the block: zeros there, not what the buffer held before.
    EXPECT_EQ(block(reader, length + report::mark_room).substr(length),
              std::string(report::mark_room, '\0'));
    // Keeps the "B" at place 7, so the next eight bytes land after it and the block is nine long.
    reader.carry(7, length);
    length = reader.fill(log);
    EXPECT_EQ(block(reader, length), "Bob\r\n9307");
    reader.carry(length, length);
    length = reader.fill(log);
    EXPECT_EQ(block(reader, length), "02 Al");
    EXPECT_FALSE(reader.log_ended());
    // The five-byte read before did not end the log; only this fill, which finds nothing to add,
    // does, and it still returns the carried bytes.
    reader.carry(0, length);
    length = reader.fill(log);
    EXPECT_EQ(block(reader, length), "02 Al");
    EXPECT_TRUE(reader.log_ended());
}

TEST(BlockReader, ReadsNoMoreThanItsReadSizeAtATime) {
    test_support::memory_source log("abcdefgh");
    report::block_reader reader(3);
    const std::size_t length = reader.fill(log);
    EXPECT_EQ(block(reader, length), "abc");
    reader.end_log();
    EXPECT_TRUE(reader.log_ended());
}

}  // namespace
