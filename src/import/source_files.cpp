#include "import/source_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "import/civil_date.hpp"
#include "import/source_read.hpp"

namespace import {
namespace {

std::string failure(std::string_view what, const std::filesystem::path& path, int error) {
    std::string message(what);
    message += ' ';
    message += path.string();
    message += ": ";
    message += std::strerror(error);
    return message;
}

// Closes the descriptor when reading ends, however it ends.
class descriptor {
  public:
    explicit descriptor(int fd) : fd_(fd) {}
    ~descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::vector<std::filesystem::path> files_in(const std::filesystem::path& dir,
                                            bool (*wanted)(std::string_view name)) {
    std::error_code error;
    std::filesystem::directory_iterator entries(dir, error);
    if (error) {
        throw source_error(failure("cannot read the directory", dir, error.value()));
    }
    std::vector<std::filesystem::path> found;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (wanted(name) && entry.is_regular_file(error)) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string read_whole(const std::filesystem::path& file) {
    const descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        throw source_error(failure("cannot open", file, errno));
    }
    std::string bytes;
    struct stat status {};
    if (::fstat(fd.get(), &status) == 0 && status.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    std::array<char, 65536> chunk{};
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
        if (n == 0) {
            return bytes;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw source_error(failure("cannot read", file, errno));
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
    }
}

namespace {
constexpr std::string_view log_suffix = ".log";
constexpr std::size_t daily_name_digits = 6;
}  // namespace

bool is_daily_log_name(std::string_view name) {
    return name.size() == daily_name_digits + log_suffix.size() && has_log_suffix(name) &&
           decimal(name.substr(0, daily_name_digits)) >= 0;
}

bool has_log_suffix(std::string_view name) {
    constexpr std::string_view suffix = log_suffix;
    if (name.size() < suffix.size()) {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace import
