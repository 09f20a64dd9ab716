#include "report/enter_directory.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <string_view>

#include "platform/file_descriptor.hpp"

namespace report {
namespace {

// What the next step's path is taken relative to: the directory the last step reached, or
// before the first step the working directory.
int base_of(const xferbar::dos::file_descriptor& at) {
    return at.is_open() ? at.get() : AT_FDCWD;
}

// O_PATH asks for no permission on the directory itself, only for search permission on the
// way to it, as chdir(2) does; fchdir(2) then checks search permission on it, as chdir does
// for the last one.
constexpr int step_flags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// The longest start of `rest` that one call takes (shorter than PATH_MAX) and that ends
// where a name ends; all of `rest` when no such start exists, so that the call fails as
// chdir did.
std::string_view next_stretch(std::string_view rest) {
    if (rest.size() < PATH_MAX) {
        return rest;
    }
    const std::size_t cut = rest.rfind('/', PATH_MAX - 1);
    if (cut == std::string_view::npos) {
        return rest;
    }
    return rest.substr(0, cut == 0 ? 1 : cut);
}

// Walks `path` a stretch at a time, each relative to the directory the last one reached,
// and enters the end only when every stretch was reached. The first stretch starts where
// the path does, at the root or in the working directory.
bool enter_by_stretches(std::string_view path) {
    xferbar::dos::file_descriptor at;
    std::string stretch;
    while (!path.empty()) {
        stretch.assign(next_stretch(path));
        path.remove_prefix(stretch.size());
        while (path.starts_with('/')) {
            path.remove_prefix(1);
        }
        at = xferbar::dos::file_descriptor(::openat(base_of(at), stretch.c_str(), step_flags));
        if (!at.is_open()) {
            return false;
        }
    }
    return at.is_open() && ::fchdir(at.get()) == 0;
}

}  // namespace

bool enter_directory(const char* path) {
    if (::chdir(path) == 0) {
        return true;
    }
    return errno == ENAMETOOLONG && enter_by_stretches(path);
}

}  // namespace report
