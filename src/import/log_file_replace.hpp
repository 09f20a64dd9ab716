// Replacing files.log at once, so that a door reading it sees the old log or the new one.
#pragma once

#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "import/file_access.hpp"

namespace import {

class write_error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the log's bytes lie: the file that a symbolic link at `log` leads to, whether or not
// it exists yet, so that replacing the log keeps the sysop's link; or `log` itself.
std::filesystem::path log_behind_links(const std::filesystem::path& log);

// Holds the directory of the log for one run at a time: a run started by cron while
// another is writing waits for it, a bounded time.
class log_lock {
  public:
    explicit log_lock(const std::filesystem::path& log);

  private:
    descriptor dir_;
};

// Removes the new files that a killed run left beside `log`. Call with the lock held.
void remove_leftovers(const std::filesystem::path& log);

// Holds off the signals that end a process from the keyboard or a hang-up while new files
// exist, so that they are renamed or removed before the signals act. (kill -9 cannot be
// held off: the next run removes what it leaves.)
class signals_held {
  public:
    signals_held();
    ~signals_held();
    signals_held(const signals_held&) = delete;
    signals_held& operator=(const signals_held&) = delete;

  private:
    sigset_t previous_{};
};

// A new file beside `log`, written a block at a time and renamed over its `target` at
// once; removed when it goes unless it was renamed.
class new_file {
  public:
    // `kind` tells the new files of one log apart: "log" or "state".
    new_file(const std::filesystem::path& log, std::string_view kind);
    ~new_file();
    new_file(const new_file&) = delete;
    new_file& operator=(const new_file&) = delete;

    void write(std::string_view bytes);
    // Copies `size` bytes of `fd` from `from` on, in the kernel where it can.
    void copy(int fd, std::uint64_t from, std::uint64_t size);
    // Writes out what is held, gives the file `target`'s owner and mode (0644 when there
    // is none), and makes it last on disk. Throws write_error.
    void finish(const std::filesystem::path& target);
    // Renames the finished file over `target`.
    void rename_over(const std::filesystem::path& target);
    // The identity the file keeps after its rename.
    file_identity identity() const;

  private:
    void flush();

    descriptor fd_;
    std::filesystem::path path_;
    std::string pending_;
    bool renamed_ = false;
};

// Makes the rename of files in the log's directory last too, where the file system allows.
void sync_directory(const std::filesystem::path& log);

}  // namespace import
