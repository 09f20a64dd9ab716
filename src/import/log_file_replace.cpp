#include "import/log_file_replace.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "import/file_access.hpp"

namespace import {
namespace {

constexpr mode_t new_log_mode = 0644;

[[noreturn]] void fail(std::string_view what, const std::filesystem::path& path, int error) {
    throw write_error(failure(what, path, error));
}

// Holds off the signals that end a process from the keyboard or a hang-up while the new
// file exists, so that it is renamed or removed before they act.
class signals_held {
  public:
    signals_held() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
            sigaddset(&held, signal);
        }
        sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~signals_held() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    signals_held(const signals_held&) = delete;
    signals_held& operator=(const signals_held&) = delete;

  private:
    sigset_t previous_{};
};

// The new file, removed when it goes unless it has been renamed over the log.
class new_file {
  public:
    explicit new_file(const std::filesystem::path& log) {
        const std::filesystem::path dir = log.has_parent_path() ? log.parent_path() : ".";
        // A dot file, so that a listing of the BBS directory does not show it.
        std::string name = ".";
        name += log.filename().string();
        name += ".XXXXXX";
        std::string pattern = (dir / name).string();
        fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd_ < 0) {
            fail("cannot create a new log beside", log, errno);
        }
        path_ = pattern;
    }
    ~new_file() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!renamed_) {
            ::unlink(path_.c_str());
        }
    }
    new_file(const new_file&) = delete;
    new_file& operator=(const new_file&) = delete;

    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }

    void close() {
        const int status = ::close(fd_);
        fd_ = -1;
        if (status != 0) {
            fail("cannot write", path_, errno);
        }
    }

    void rename_over(const std::filesystem::path& log) {
        if (::rename(path_.c_str(), log.c_str()) != 0) {
            fail("cannot replace", log, errno);
        }
        renamed_ = true;
    }

  private:
    int fd_ = -1;
    std::filesystem::path path_;
    bool renamed_ = false;
};

void write_all(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("cannot write", path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::optional<struct stat> status_of(const std::filesystem::path& log) {
    struct stat status {};
    if (::stat(log.c_str(), &status) == 0) {
        return status;
    }
    if (errno != ENOENT) {
        fail("cannot look at", log, errno);
    }
    return std::nullopt;
}

// The rename is in the directory: make it last too, where the file system allows.
void sync_directory(const std::filesystem::path& log) {
    const std::filesystem::path dir = log.has_parent_path() ? log.parent_path() : ".";
    const descriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());
    }
}

}  // namespace

std::filesystem::path log_behind_links(const std::filesystem::path& log) {
    std::error_code error;
    if (!std::filesystem::is_symlink(log, error)) {
        return log;
    }
    const std::filesystem::path target = std::filesystem::weakly_canonical(log, error);
    return error ? log : target;
}

std::string read_existing_log(const std::filesystem::path& log) {
    const descriptor fd(::open(log.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        if (errno == ENOENT) {
            return {};
        }
        fail("cannot open", log, errno);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        fail("cannot look at", log, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        fail("cannot replace", log, EINVAL);
    }
    std::string bytes;
    if (const int error = read_to_end(fd.get(), bytes); error != 0) {
        fail("cannot read", log, error);
    }
    return bytes;
}

void replace_log(const std::filesystem::path& log, std::string_view bytes) {
    const std::optional<struct stat> old = status_of(log);
    const signals_held held;
    new_file file(log);
    write_all(file.fd(), bytes, file.path());
    if (old && ::fchown(file.fd(), old->st_uid, old->st_gid) != 0) {
        fail("cannot give the new log the owner of", log, errno);
    }
    const mode_t mode = old ? old->st_mode & 07777 : new_log_mode;
    if (::fchmod(file.fd(), mode) != 0) {
        fail("cannot give the new log the mode of", log, errno);
    }
    if (::fsync(file.fd()) != 0) {
        fail("cannot write", file.path(), errno);
    }
    file.close();
    file.rename_over(log);
    sync_directory(log);
}

}  // namespace import
