#include "platform/byte_source.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "support/run_program.hpp"

namespace {

using xferbar::dos::input_file;

// A file whose size passes 2 GiB and 4 GiB, the limits of 32-bit offsets and sizes, opens
// and reads on every host; a hole makes it cost no disk.
TEST(InputFile, OpensAndReadsAFileLargerThan4GiB) {
    const test_support::temp_dir dir;
    const std::string path = (dir.path() / "files.log").string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    constexpr std::string_view head = "931201 U/L\n";
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    const off_t size = (off_t{1} << 32) + 4096;
    ASSERT_EQ(::ftruncate(fd, size), 0) << "the file system takes no file of 4 GiB";
    ::close(fd);

    input_file log(path.c_str());
    ASSERT_TRUE(log.is_open());
    std::array<char, 64> buffer{};
    ASSERT_GE(log.read(buffer.data(), buffer.size()), head.size());
    EXPECT_EQ(std::string_view(buffer.data(), head.size()), head);
    EXPECT_EQ(log.read_error(), 0);
}

TEST(InputFile, KeepsTheErrorOfAReadThatFailed) {
    input_file fine(XFERBAR_SOURCE_DIR "/examples/bbs/files.log");
    ASSERT_TRUE(fine.is_open());
    std::array<char, 4096> buffer{};
    while (fine.read(buffer.data(), buffer.size()) > 0) {
    }
    EXPECT_EQ(fine.read_error(), 0) << "the end of a file is no error";

    // The kernel refuses a read of the process's own memory at address 0.
    input_file failing("/proc/self/mem");
    ASSERT_TRUE(failing.is_open());
    EXPECT_EQ(failing.read(buffer.data(), buffer.size()), 0u);
    EXPECT_EQ(failing.read_error(), EIO);
    EXPECT_EQ(failing.read(buffer.data(), buffer.size()), 0u) << "no read after a failure";
    EXPECT_EQ(failing.read_error(), EIO);
}

}  // namespace
