#include "platform/byte_source.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/open_for_reading.hpp"

namespace xferbar::dos {

// A log of 2 GiB or more must open and read on 32-bit hosts too: the build asks for
// 64-bit file offsets, and this holds it to that.
static_assert(sizeof(off_t) >= 8, "files need 64-bit offsets (_FILE_OFFSET_BITS=64)");

input_file::input_file(const char* name) {
    // Reads block, so that a FIFO with a writer streams like a file.
    opened_file opened = open_for_reading(name, reads::blocking);
    if (opened.fd.is_open() && !S_ISDIR(opened.status.st_mode)) {
        fd_ = std::move(opened.fd);
    }
}

std::size_t input_file::read(char* buffer, std::size_t capacity) {
    if (!fd_.is_open() || read_error_ != 0) {
        return 0;
    }
    // One read(2): a FIFO hands over what its writer has sent so far, and the scan goes on
    // with it rather than waiting for a whole buffer.
    for (;;) {
        const ssize_t n = ::read(fd_.get(), buffer, capacity);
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
