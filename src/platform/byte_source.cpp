#include "platform/byte_source.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace xferbar::dos {

// A log of 2 GiB or more must open and read on 32-bit hosts too: the build asks for
// 64-bit file offsets, and this holds it to that.
static_assert(sizeof(off_t) >= 8, "files need 64-bit offsets (_FILE_OFFSET_BITS=64)");

input_file::input_file(const char* name) {
    // O_NONBLOCK so that a FIFO without a writer cannot hold the door in open(2); reads
    // then block again, so a FIFO with a writer streams like a file.
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat status {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

input_file::~input_file() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::size_t input_file::read(char* buffer, std::size_t capacity) {
    if (fd_ < 0 || read_error_ != 0) {
        return 0;
    }
    // One read(2): a FIFO hands over what its writer has sent so far, and the scan goes on
    // with it rather than waiting for a whole buffer.
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, capacity);
        if (n >= 0) {
            return static_cast<std::size_t>(n);
        }
        if (errno != EINTR) {
            read_error_ = errno;
            return 0;
        }
    }
}

}  // namespace xferbar::dos
