/*
 * Replaces a log by building a new file beside it and renaming that over the old one, so a reader
 * finds either the old log or the whole new one. log_lock keeps a second import out where the
 * directory can be locked. A new_file collects bytes through write and copy; finish must come
 * before rename_over, as it writes what is still pending and sets owner and mode. sync_directory
 * belongs after the rename. Failures are mostly thrown as write_error, and a new_file that was
 * never renamed deletes itself.
 */
#include "import/log_file_replace.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace import {
namespace {

constexpr mode_t new_log_mode = 0644;
constexpr std::size_t write_block = std::size_t{1} << 20U;

[[noreturn]] void fail(std::string_view what, const std::filesystem::path& path, int error) {
    throw write_error(failure(what, path, error));
}

// A bare "files.log" has an empty parent path, which open would refuse; "." stands for it.
std::filesystem::path dir_of(const std::filesystem::path& log) {
    return log.has_parent_path() ? log.parent_path() : ".";
}

// What every new file of this log is named from: a dot file, so that a listing of the BBS
// directory does not show it, and a name that says whose it is.
std::string new_file_prefix(const std::filesystem::path& log) {
    std::string prefix = ".";
    prefix += log.filename().string();
    prefix += ".import-new-";
    return prefix;
}

// nullopt means only that no log exists yet. Any other failure throws, so an unreadable log is not
// taken for a missing one.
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

}  // namespace

// rename replaces a link itself, not the file it points to, so the real path is needed first. A
// relative target counts from the link's directory: /bbs/files.log linked to ../logs/a.log gives
// /bbs/../logs/a.log. A loop of links ends in ELOOP after 40 steps.
std::filesystem::path log_behind_links(const std::filesystem::path& log) {
    // As the system follows a link, but to a target that need not exist yet.
    constexpr int most_links = 40;
    std::filesystem::path at = log;
    for (int i = 0; i < most_links; ++i) {
        std::error_code error;
        if (!std::filesystem::is_symlink(at, error)) {
            return at;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(at, error);
        if (error) {
            return at;
        }
        at = target.is_absolute() ? target : dir_of(at) / target;
    }
    fail("cannot follow the links of", log, ELOOP);
}

// The lock is on the directory, not the log: each import puts a new file in the log's place, and a
// lock on the old file would not hold back whoever opens the new one. It lasts as long as dir_
// stays open.
log_lock::log_lock(const std::filesystem::path& log)
    : dir_(::open(dir_of(log).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (dir_.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            fail("cannot create a new log beside", log, errno);
        }
        return;  // a directory that may be written but not read: run unguarded, as before
    }
    constexpr auto longest_wait = std::chrono::seconds(60);
    constexpr auto pause = std::chrono::milliseconds(100);
    const auto until = std::chrono::steady_clock::now() + longest_wait;
    // A blocking flock could wait without end, so it is tried every 100 ms until the minute is
    // over.
    while (::flock(dir_.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return;  // a file system without locks: run unguarded, as before
        }
        if (std::chrono::steady_clock::now() >= until) {
            throw write_error("another xferbar-import has been writing " + log.string() +
                              " for a minute: try again later");
        }
        std::this_thread::sleep_for(pause);
    }
}

// To be called with the lock held and before this run makes its own new_file, whose name starts
// with the same prefix and would be removed too.
void remove_leftovers(const std::filesystem::path& log) {
    const std::string prefix = new_file_prefix(log);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir_of(log), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && entry.is_regular_file(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

// The file is made in the log's own directory because rename cannot cross file systems. mkostemp
// writes the name it chose over the X's in `pattern`, which is why path_ is set from it
// afterwards.
new_file::new_file(const std::filesystem::path& log, std::string_view kind) {
    std::string pattern =
        (dir_of(log) / (new_file_prefix(log) + std::string(kind) + "-XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        fail("cannot create a new log beside", log, errno);
    }
    fd_ = descriptor(fd);
    path_ = pattern;
}

new_file::~new_file() {
    fd_.close();
    if (!renamed_) {
        ::unlink(path_.c_str());
    }
}

// write may take only part of the bytes, so the rest is offered again. pending_ is emptied only
// when all of it is out.
void new_file::flush() {
    std::string_view bytes = pending_;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_.get(), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("cannot write", path_, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    pending_.clear();
}

void new_file::write(std::string_view bytes) {
    pending_ += bytes;
    if (pending_.size() >= write_block) {
        flush();
    }
}

// Copies `size` bytes of `fd` from offset `from` to the end of the new file. The flush comes first
// because the kernel copy bypasses pending_, and bytes still waiting there would land after the
// copied ones.
void new_file::copy(int fd, std::uint64_t from, std::uint64_t size) {
    flush();
    auto in = static_cast<off_t>(from);
    while (size > 0) {
        // The call moves `in` forward itself and leaves the position of `fd` alone. `in` and
        // `size` thus stay right after a partial copy, and the loop below can take over from
        // there.
        const ssize_t n = ::copy_file_range(
            fd, &in, fd_.get(), nullptr,
            static_cast<std::size_t>(std::min<std::uint64_t>(size, std::uint64_t{1} << 30U)), 0);
        if (n > 0) {
            size -= static_cast<std::uint64_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0 || errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) {
            break;  // not in the kernel here: copy a block at a time instead
        }
        fail("cannot copy the old log into", path_, errno);
    }
    std::string block;
    while (size > 0) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, write_block));
        // An empty block means that the old log ended before `size` bytes were read; that is an
        // error, or the new log would silently lack its tail.
        if (const int error = read_at(fd, static_cast<std::uint64_t>(in), want, block);
            error != 0 || block.empty()) {
            fail("cannot read the old log for", path_, error != 0 ? error : EIO);
        }
        pending_ = block;
        flush();
        in += static_cast<off_t>(block.size());
        size -= block.size();
    }
}

void new_file::finish(const std::filesystem::path& target) {
    flush();
    const std::optional<struct stat> old = status_of(target);
    // The owner is set before the mode, since a change of owner can clear the set-user-ID and
    // set-group-ID bits.
    if (old && ::fchown(fd_.get(), old->st_uid, old->st_gid) != 0) {
        fail("cannot give the new log the owner of", target, errno);
    }
    const mode_t mode = old ? old->st_mode & 07777 : new_log_mode;
    if (::fchmod(fd_.get(), mode) != 0) {
        fail("cannot give the new log the mode of", target, errno);
    }
    // The contents must be on disk before the rename, or a crash could leave the log's name on a
    // file without its data.
    if (::fsync(fd_.get()) != 0) {
        fail("cannot write", path_, errno);
    }
}

// While this object lives, these four signals wait instead of ending the program between steps
// that belong together. One that arrives meanwhile is delivered when the destructor restores the
// earlier mask.
signals_held::signals_held() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        sigaddset(&held, signal);
    }
    sigprocmask(SIG_BLOCK, &held, &previous_);
}

signals_held::~signals_held() {
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

void new_file::rename_over(const std::filesystem::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) {
        fail("cannot replace", target, errno);
    }
    // Set only after success: it tells the destructor that path_ is no longer its file to delete.
    renamed_ = true;
}

// Asks the descriptor, not the path, so it works before and after the rename. Bytes still in
// pending_ are not in the size, so flush or finish comes first.
file_identity new_file::identity() const {
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0) {
        fail("cannot look at", path_, errno);
    }
    return identity_of(status);
}

// The rename is an entry in the directory, which needs its own fsync to outlast a power failure.
// Errors are ignored, as the new log is already in place.
void sync_directory(const std::filesystem::path& log) {
    const descriptor fd(::open(dir_of(log).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());
    }
}

}  // namespace import
