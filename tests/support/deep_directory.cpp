/*
 * Makes, fills and removes a chain of directories through descriptors, each level opened from its
 * parent's, so no call is handed the whole path. Writing and removal open the chain afresh with
 * open_levels and take it as complete only at levels_ + 1 descriptors, the base included. files_
 * carries the written names from write_file to the destructor.
 */
#include "support/deep_directory.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace test_support {
namespace {

constexpr int directory_flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Descriptors of `base` and of each of the first `levels` directories below it, each opened
// relative to the one before; fewer when a level is missing.
std::vector<int> open_levels(const std::filesystem::path& base, const std::string& name,
                             int levels) {
    std::vector<int> fds{::open(base.c_str(), directory_flags)};
    // With levels at 3 this stops at four descriptors. A failed open leaves -1 at the back, which
    // ends the loop and is dropped below, so the result is empty when the base itself cannot be
    // opened.
    while (fds.back() >= 0 && static_cast<int>(fds.size()) <= levels) {
        fds.push_back(::openat(fds.back(), name.c_str(), directory_flags));
    }
    if (fds.back() < 0) {
        fds.pop_back();
    }
    return fds;
}

void close_all(const std::vector<int>& fds) {
    for (const int fd : fds) {
        ::close(fd);
    }
}

}  // namespace

deep_directory::deep_directory(const std::filesystem::path& base, const std::string& name,
                               int levels)
    : base_(base), name_(name), levels_(levels) {
    std::vector<int> fds{::open(base.c_str(), directory_flags)};
    for (int level = 0; level < levels && fds.back() >= 0; ++level) {
        ::mkdirat(fds.back(), name.c_str(), 0700);
        // This open decides success, not mkdirat, so a level that already exists is accepted.
        fds.push_back(::openat(fds.back(), name.c_str(), directory_flags));
        relative_ += (level == 0 ? "" : "/") + name;
    }
    const bool made = fds.back() >= 0;
    close_all(fds);
    if (!made) {
        throw std::runtime_error("cannot make the nested directories");
    }
}

deep_directory::~deep_directory() {
    const std::vector<int> fds = open_levels(base_, name_, levels_);
    // Empties the innermost directory, then removes each level from the one above it.
    if (static_cast<int>(fds.size()) == levels_ + 1) {
        for (const std::string& file : files_) {
            ::unlinkat(fds.back(), file.c_str(), 0);
        }
    }
    // Only an empty directory can be removed, hence innermost first: three full levels go through
    // fds[2], fds[1], then fds[0].
    for (std::size_t level = fds.size() - 1; level > 0; --level) {
        ::unlinkat(fds[level - 1], name_.c_str(), AT_REMOVEDIR);
    }
    close_all(fds);
}

void deep_directory::write_file(const std::string& file, std::string_view bytes) {
    const std::vector<int> fds = open_levels(base_, name_, levels_);
    const int fd =
        static_cast<int>(fds.size()) == levels_ + 1
            ? ::openat(fds.back(), file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)
            : -1;
    close_all(fds);
    const bool written =
        fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (fd >= 0) {
        ::close(fd);
        // Recorded even after a short write, since the created file would still keep its directory
        // from being removed.
        files_.push_back(file);
    }
    if (!written) {
        throw std::runtime_error("cannot write into the nested directories");
    }
}

}  // namespace test_support
