#include "import/source_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "import/civil_date.hpp"
#include "import/file_access.hpp"
#include "import/source_read.hpp"

namespace import {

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

void read_daily_logs(const std::filesystem::path& dir,
                     std::optional<civil_date> (*date_of)(std::string_view name),
                     void (*read_day)(std::string_view text, std::optional<civil_date> day,
                                      source_read& found),
                     source_read& found) {
    for (const auto& file : files_in(dir, is_daily_log_name)) {
        found.reading(file);
        read_day(read_whole(file), date_of(file.filename().string()), found);
    }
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
    if (const int error = read_to_end(fd.get(), bytes); error != 0) {
        throw source_error(failure("cannot read", file, error));
    }
    return bytes;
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
