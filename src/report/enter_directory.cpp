#include "report/enter_directory.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace report {
namespace {

// A directory descriptor, closed when the object goes.
class directory_fd {
  public:
    explicit directory_fd(int fd) : fd_(fd) {}
    ~directory_fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    directory_fd(const directory_fd&) = delete;
    directory_fd& operator=(const directory_fd&) = delete;

    int get() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }

    // Now stands for `next`, closing the one it stood for.
    void replace(int next) {
        ::close(fd_);
        fd_ = next;
    }

  private:
    int fd_;
};

// O_PATH asks for no permission on the directory itself, only for search permission on the
// way to it, as chdir(2) does; fchdir(2) then checks search permission on it, as chdir does
// for the last one.
constexpr int step_flags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// Walks `path` from the root or the working directory one name at a time, each step
// relative to the last, so that no call sees more than one name; enters the end only when
// every step succeeded.
bool enter_by_steps(std::string_view path) {
    directory_fd at(::open(path.starts_with('/') ? "/" : ".", step_flags));
    std::string name;
    while (at.is_open() && !path.empty()) {
        const std::size_t slash = path.find('/');
        name.assign(path.substr(0, slash));
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
        if (!name.empty()) {
            at.replace(::openat(at.get(), name.c_str(), step_flags));
        }
    }
    return at.is_open() && ::fchdir(at.get()) == 0;
}

}  // namespace

bool enter_directory(const char* path) {
    if (::chdir(path) == 0) {
        return true;
    }
    return errno == ENAMETOOLONG && enter_by_steps(path);
}

}  // namespace report
