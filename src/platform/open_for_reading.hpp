// Opening a file for reading that may be a FIFO or a device: the open never waits, and the
// file's kind is known at once.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/file_descriptor.hpp"

namespace xferbar::dos {

// How reads of the opened file behave: `blocking` streams a FIFO with a writer as a file
// is read, `without_waiting` returns EAGAIN from a FIFO or device that has nothing yet, for
// a reader that bounds its own wait.
enum class reads { blocking, without_waiting };

struct opened_file {
    file_descriptor fd;  // not open when the open failed
    struct stat status {};
    int error = 0;  // the errno of the open, of fstat(2) or of fcntl(2) that failed
};

// Clears O_NONBLOCK of `fd`; false when fcntl(2) fails.
inline bool make_reads_block(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Opens `path` with O_NONBLOCK, so that a FIFO without a writer cannot hold the program in
// open(2), and with `reads::blocking` clears it again for the reads.
inline opened_file open_for_reading(const char* path, reads mode) {
    opened_file opened;
    opened.fd = file_descriptor(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const int fd = opened.fd.get();
    const bool ready = fd >= 0 && ::fstat(fd, &opened.status) == 0 &&
                       (mode == reads::without_waiting || make_reads_block(fd));
    if (!ready) {
        opened.error = errno;
        opened.fd.close();
    }
    return opened;
}

}  // namespace xferbar::dos
