/*
 * Checks the open and the descriptor's ownership against real kernel objects: a FIFO and a regular
 * file in a temporary directory, and /dev/null. Two helpers ask fcntl(2) directly, so the checks
 * do not rest on what the wrapper reports of itself.
 */
#include "platform/open_for_reading.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <utility>

#include "support/run_program.hpp"

namespace {

using xferbar::dos::file_descriptor;
using xferbar::dos::open_for_reading;
using xferbar::dos::reads;

// Needs an open descriptor: a failed F_GETFL gives -1, which has the O_NONBLOCK bit set and would
// pass for non-blocking.
bool non_blocking(const file_descriptor& fd) {
    return (::fcntl(fd.get(), F_GETFL) & O_NONBLOCK) != 0;
}

// F_GETFD fails with EBADF for a closed number. The kernel hands out freed numbers again, so the
// answer means something only while nothing else is opened in between.
bool still_open(int fd) {
    return ::fcntl(fd, F_GETFD) >= 0;
}

// A FIFO that no one writes to opens at once either way; its reads then wait or not as
// asked, and so do those of a regular file.
TEST(OpenForReading, NeverWaitsToOpenAndReadsAsAsked) {
    const test_support::temp_dir dir;
    const std::string fifo = (dir.path() / "door32.sys").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    dir.write_file("files.log", "930701 U/L\r\n");
    const std::string file = (dir.path() / "files.log").string();
    for (const std::string& path : {fifo, file}) {
        for (const reads mode : {reads::blocking, reads::without_waiting}) {
            const xferbar::dos::opened_file opened = open_for_reading(path.c_str(), mode);
            ASSERT_TRUE(opened.fd.is_open()) << path;
            EXPECT_EQ(opened.error, 0) << path;
            EXPECT_EQ(non_blocking(opened.fd), mode == reads::without_waiting) << path;
            EXPECT_EQ(S_ISFIFO(opened.status.st_mode), path == fifo) << path;
        }
    }
}

TEST(OpenForReading, AFailedOpenKeepsItsError) {
    const test_support::temp_dir dir;
    const std::string missing = (dir.path() / "files.log").string();
    const xferbar::dos::opened_file opened = open_for_reading(missing.c_str(), reads::blocking);
    EXPECT_FALSE(opened.fd.is_open());
    // The errno is stored before the descriptor is closed, so closing cannot replace it.
    EXPECT_EQ(opened.error, ENOENT);
}

// Each descriptor is closed once, by whichever object holds it last.
TEST(FileDescriptor, ClosesWhatItHoldsOnceWhenItGoesOrIsReplaced) {
    const int first = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int second = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    {
        file_descriptor held(first);
        file_descriptor moved(std::move(held));
        EXPECT_FALSE(held.is_open());
        EXPECT_EQ(moved.get(), first);
        // The assignment has to close `first` before it takes over `second`, and the emptied
        // temporary must not close `second` as it ends.
        moved = file_descriptor(second);
        EXPECT_FALSE(still_open(first)) << "replaced, so closed";
        EXPECT_TRUE(still_open(second));
        EXPECT_EQ(moved.close(), 0);
        EXPECT_FALSE(still_open(second));
        EXPECT_EQ(moved.close(), 0) << "nothing left to close";
    }
}

}  // namespace
