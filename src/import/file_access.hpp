// The import's own access to files: reading what a descriptor holds to its end, a file's
// identity, and the line that says why an access failed.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_descriptor.hpp"

namespace import {

// The descriptor closed when it goes, however the import ends, as everywhere in the program.
using descriptor = xferbar::dos::file_descriptor;

// Appends everything `fd` holds from where it stands to its end to `bytes`. Returns 0, or
// the errno of the read that failed.
int read_to_end(int fd, std::string& bytes);

// A file as the system sees it: which file, how large, when last written.
struct file_identity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t written_ns = 0;

    friend bool operator==(const file_identity&, const file_identity&) = default;
};

file_identity identity_of(const struct stat& status);

// Reads up to `size` bytes at `offset`, fewer only at the file's end. Returns 0 or an errno.
int read_at(int fd, std::uint64_t offset, std::size_t size, std::string& bytes);

// "WHAT PATH: REASON", REASON being what the system says of `error` (an errno value).
std::string failure(std::string_view what, const std::filesystem::path& path, int error);

}  // namespace import
