/*
 * Reads from descriptors and hands a failure back as an errno value, which `failure` can turn into
 * a message. Both readers retry when a signal interrupts them and take short reads as normal,
 * going on until the end or the size asked for.
 */
#include "import/file_access.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace import {

int read_to_end(int fd, std::string& bytes) {
    std::array<char, 65536> chunk{};
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n == 0) {
            return 0;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
    }
}

// Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
file_identity identity_of(const struct stat& status) {
    constexpr std::int64_t ns_per_second = 1000000000;
    return file_identity{
        static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
        static_cast<std::uint64_t>(status.st_size),
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * ns_per_second + status.st_mtim.tv_nsec};
}

// pread leaves the descriptor's own position alone. `bytes` is overwritten, not appended to, and
// is cut to what was really read, even on an error.
int read_at(int fd, std::uint64_t offset, std::size_t size, std::string& bytes) {
    bytes.resize(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n =
            ::pread(fd, bytes.data() + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            bytes.resize(got);
            return errno;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return 0;
}

std::string failure(std::string_view what, const std::filesystem::path& path, int error) {
    std::string message(what);
    message += ' ';
    message += path.string();
    message += ": ";
    message += std::strerror(error);
    return message;
}

}  // namespace import
