#include "import/source_files.hpp"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>

#include "import/civil_date.hpp"
#include "import/file_access.hpp"

namespace import {
namespace {

constexpr std::size_t block_size = std::size_t{1} << 20U;
// A line longer than this is no BBS's: it is read to its end, so that no part of it is
// taken for a line of its own, and given as its first bytes, so that memory stays bounded
// whatever a file holds.
constexpr std::size_t longest_line = std::size_t{1} << 20U;
constexpr std::size_t overlong_head_bytes = 4096;
// The first bytes of a file that its head check covers.
constexpr std::size_t head_bytes = 4096;

struct listed {
    std::string name;
    file_identity id;
};

// Every regular file in `dir` that `wanted` accepts, in name order, with what stat says
// of it. FIFOs and devices are left out without opening them.
std::vector<listed> files_in(const std::filesystem::path& dir,
                             bool (*wanted)(std::string_view name)) {
    std::error_code error;
    std::filesystem::directory_iterator entries(dir, error);
    if (error) {
        throw source_error(failure("cannot read the directory", dir, error.value()));
    }
    std::vector<listed> found;
    for (const auto& entry : entries) {
        std::string name = entry.path().filename().string();
        struct stat status {};
        if (wanted(name) && ::stat(entry.path().c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            found.push_back(listed{std::move(name), identity_of(status)});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const listed& a, const listed& b) { return a.name < b.name; });
    return found;
}

// The last run's mark for each listed file: the same file by identity first (a log renamed
// by rotation keeps its mark), then by name.
std::vector<const file_mark*> marks_for(const std::vector<listed>& files,
                                        const std::vector<file_mark>& before) {
    std::vector<const file_mark*> marks(files.size(), nullptr);
    std::vector<bool> used(before.size(), false);
    const auto take = [&](std::size_t file, auto&& same) {
        for (std::size_t m = 0; m < before.size() && marks[file] == nullptr; ++m) {
            if (!used[m] && same(before[m])) {
                marks[file] = &before[m];
                used[m] = true;
            }
        }
    };
    for (std::size_t f = 0; f < files.size(); ++f) {
        take(f, [&](const file_mark& m) {
            return m.seen.device == files[f].id.device && m.seen.inode == files[f].id.inode;
        });
    }
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (marks[f] == nullptr) {
            take(f, [&](const file_mark& m) { return m.name == files[f].name; });
        }
    }
    return marks;
}

// Two files named for one day (a log and a copy of it beside it) hold one record once: a
// run that reads one of them reads the other whole, so that what each holds, to the
// second where the log gives seconds, is known from the files and not only from the log's
// lines, which show the minute.
void read_twins_whole(const std::vector<listed>& files, const text_logs& logs,
                      std::vector<const file_mark*>& marks) {
    if (logs.day_of == nullptr) {
        return;
    }
    std::vector<civil_date> read_days;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const auto day = logs.day_of(files[f].name);
        if (day && (marks[f] == nullptr || !(marks[f]->seen == files[f].id))) {
            read_days.push_back(*day);
        }
    }
    for (std::size_t f = 0; f < files.size(); ++f) {
        const auto day = logs.day_of(files[f].name);
        if (day && marks[f] != nullptr && marks[f]->seen == files[f].id &&
            std::find(read_days.begin(), read_days.end(), *day) != read_days.end()) {
            marks[f] = nullptr;
        }
    }
}

std::uint64_t check_range(int fd, std::uint64_t from, std::uint64_t to,
                          const std::filesystem::path& file) {
    std::uint64_t check = check_of({});
    std::string bytes;
    for (std::uint64_t at = from; at < to;) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(block_size, to - at));
        if (const int error = read_at(fd, at, want, bytes); error != 0) {
            throw source_error(failure("cannot read", file, error));
        }
        if (bytes.empty()) {
            break;
        }
        check = check_of(bytes, check);
        at += bytes.size();
    }
    return check;
}

std::uint64_t head_check(int fd, std::uint64_t read_to, const std::filesystem::path& file) {
    return check_range(fd, 0, std::min<std::uint64_t>(read_to, head_bytes), file);
}

// True when the file still holds, unchanged, the bytes that `mark` says were read.
bool holds_what_was_read(int fd, const file_identity& now, const file_mark& mark,
                         const std::filesystem::path& file) {
    return now.size >= mark.read_to && mark.resume_from <= mark.read_to &&
           head_check(fd, mark.read_to, file) == mark.head_check &&
           check_range(fd, mark.resume_from, mark.read_to, file) == mark.tail_check;
}

// Whether `line` starts with the non-empty `start`: the first byte alone tells most lines,
// without a call of memcmp.
bool starts_session(std::string_view line, std::string_view start) {
    return !start.empty() && !line.empty() && line.front() == start.front() &&
           line.starts_with(start);
}

// Reads the file's lines from `from` up to `until`; those before `replay_to` were read by
// an earlier run, to restore the reader's context or to count against the log again. A
// transfer's key before a session open is noted from `key_before` on.
struct read_span {
    std::uint64_t from = 0;
    std::uint64_t until = UINT64_MAX;
    std::uint64_t replay_to = 0;
    std::uint64_t key_before = 0;
};

file_mark read_lines(int fd, const std::filesystem::path& file, const text_logs& logs,
                     const read_span& span, source_read& found, std::string& buffer) {
    const std::string name = file.filename().string();
    const std::optional<civil_date> day =
        logs.day_of != nullptr ? logs.day_of(name) : std::optional<civil_date>{};
    if (day) {
        found.saw_day(*day);
    }
    const auto reader = logs.make_reader(day, found);
    file_mark mark;
    mark.name = name;
    mark.read_to = span.from;
    mark.resume_from = span.from;
    mark.key_before_resume = span.key_before;
    line_cursor lines(fd, span.from, buffer, span.until);
    std::string_view line;
    std::uint64_t start = 0;
    bool whole = false;
    while (lines.next(line, start, whole)) {
        found.replaying(start < span.replay_to);
        if (lines.overlong()) {
            found.unreadable_line(line);
        } else {
            const std::size_t noted = found.callers_noted();
            const std::uint64_t key_before = found.highest_key();
            const bool at_time_line = starts_session(line, logs.session_line_start);
            reader->line(line);
            const bool at_logon = logs.session_line_start.empty() && found.callers_noted() != noted;
            if (at_time_line || at_logon) {
                mark.resume_from = start;
                mark.key_before_resume = std::max(span.key_before, key_before);
            }
        }
        if (whole) {
            mark.read_to = lines.position();
        }
    }
    found.replaying(false);
    if (lines.error() != 0) {
        throw source_error(failure("cannot read", file, lines.error()));
    }
    mark.resume_from = std::min(mark.resume_from, mark.read_to);
    mark.head_check = head_check(fd, mark.read_to, file);
    mark.tail_check = check_range(fd, mark.resume_from, mark.read_to, file);
    return mark;
}

// What is new in one file since `before`; nothing when it vanished or is no regular file.
//
// Every transfer read is matched against the log as one of this file's, so what a file
// adds does not hang on what the state says: a file read on from a session open gives that
// session's transfers again, and when a new transfer may share its day and time shown with
// one before that session, the part before it is read again too.
std::optional<file_mark> read_file(const std::filesystem::path& file, const text_logs& logs,
                                   const file_mark* before, source_read& found, const say_line& say,
                                   std::string& buffer) {
    const descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        if (errno == ENOENT) {
            say(file.string() + " vanished before it could be read: skipped");
            return std::nullopt;
        }
        throw source_error(failure("cannot open", file, errno));
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    const file_identity now = identity_of(status);
    found.reading(file);
    if (before != nullptr && before->seen == now) {
        file_mark same = *before;
        same.name = file.filename().string();
        return same;
    }
    file_mark mark;
    if (before != nullptr && holds_what_was_read(fd.get(), now, *before, file)) {
        mark = read_lines(
            fd.get(), file, logs,
            read_span{before->resume_from, UINT64_MAX, before->read_to, before->key_before_resume},
            found, buffer);
        if (before->resume_from > 0 && found.lowest_new_key() <= before->key_before_resume) {
            read_lines(fd.get(), file, logs, read_span{0, before->resume_from, UINT64_MAX, 0},
                       found, buffer);
        }
    } else {
        mark = read_lines(fd.get(), file, logs, read_span{}, found, buffer);
    }
    mark.seen = now;
    return mark;
}

// Threads that read files side by side: one a few files, at most one a processor the run
// may use and at most four, and one only when the sink takes its transfers on one thread.
std::size_t reader_threads(std::size_t files, const source_read& found) {
    constexpr std::size_t most = 4;
    constexpr std::size_t files_a_thread = 4;
    cpu_set_t usable;
    CPU_ZERO(&usable);
    const auto processors = static_cast<std::size_t>(
        ::sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 1);
    std::size_t threads = std::min({most, processors, files / files_a_thread});
    if (found.sink() == nullptr || !found.sink()->takes_parts()) {
        threads = 1;
    }
    return threads;
}

// What reading one file gave on a thread: said and thrown in the order of the files after.
struct file_result {
    std::optional<file_mark> mark;
    std::vector<std::string> said;
    std::exception_ptr error;
};

// Reads the files on `threads` threads, each taking the next file not yet taken into a
// part of `found` and of its sink; the parts join `found` after, so that what it holds,
// says and throws is what one thread reading file after file gives.
std::vector<file_mark> read_side_by_side(const std::filesystem::path& dir, const text_logs& logs,
                                         const std::vector<listed>& files,
                                         const std::vector<const file_mark*>& marks,
                                         source_read& found, const say_line& say,
                                         std::size_t threads) {
    std::vector<file_result> results(files.size());
    std::vector<source_read> parts(threads);
    std::vector<std::unique_ptr<transfer_sink>> sinks(threads);
    std::atomic<std::size_t> next_file{0};
    {
        std::vector<std::jthread> workers;
        for (std::size_t t = 0; t < threads; ++t) {
            sinks[t] = found.sink()->part(threads);
            parts[t].send_to(sinks[t].get());
            workers.emplace_back([&, t] {
                std::string buffer;
                for (std::size_t i = next_file++; i < files.size(); i = next_file++) {
                    file_result& result = results[i];
                    parts[t].reading_from(static_cast<std::uint32_t>(i));
                    try {
                        result.mark = read_file(
                            dir / files[i].name, logs, marks[i], parts[t],
                            [&result](std::string_view line) { result.said.emplace_back(line); },
                            buffer);
                    } catch (...) {
                        result.error = std::current_exception();
                    }
                }
            });
        }
    }
    for (std::size_t t = 0; t < threads; ++t) {
        found.absorb(parts[t]);
        found.sink()->take_part(std::move(sinks[t]));
    }
    std::vector<file_mark> after;
    for (file_result& result : results) {
        for (const std::string& line : result.said) {
            say(line);
        }
        if (result.error) {
            std::rethrow_exception(result.error);
        }
        if (result.mark) {
            after.push_back(std::move(*result.mark));
        }
    }
    return after;
}

}  // namespace

bool line_cursor::fill() {
    if (ended_) {
        return false;
    }
    const std::size_t had = held_ - at_;
    std::memmove(buffer_.data(), buffer_.data() + at_, had);
    at_ = 0;
    const auto want = static_cast<std::size_t>(
        std::min<std::uint64_t>(block_size, to_ > read_at_ ? to_ - read_at_ : 0));
    if (buffer_.size() < had + want) {
        buffer_.resize(had + want);
    }
    ssize_t n = 0;
    do {
        n = want == 0 ? 0 : ::pread(fd_, buffer_.data() + had, want, static_cast<off_t>(read_at_));
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        error_ = errno;
    }
    const std::size_t got = n > 0 ? static_cast<std::size_t>(n) : 0;
    held_ = had + got;
    read_at_ += got;
    ended_ = got == 0;
    return got > 0;
}

bool line_cursor::next(std::string_view& line, std::uint64_t& start, bool& whole) {
    overlong_ = false;
    for (;;) {
        const std::string_view rest = unread();
        const std::size_t end = rest.find('\n');
        whole = end != std::string_view::npos;
        if (whole || ended_ || rest.size() > longest_line + 1) {
            if (rest.empty()) {
                return false;
            }
            std::size_t size = whole ? end : rest.size();
            if (whole && size > 0 && rest[size - 1] == '\r') {
                --size;
            }
            start = position_;
            if (size > longest_line) {
                return take_overlong(line, end, whole);
            }
            line = rest.substr(0, size);
            const std::size_t taken = whole ? end + 1 : rest.size();
            at_ += taken;
            position_ += taken;
            return true;
        }
        if (!fill()) {
            ended_ = true;
        }
    }
}

// The head of an overlong line is kept apart: reading on to its end refills the buffer.
bool line_cursor::take_overlong(std::string_view& line, std::size_t end, bool& whole) {
    overlong_ = true;
    overlong_head_.assign(unread().substr(0, overlong_head_bytes));
    line = overlong_head_;
    if (whole) {
        at_ += end + 1;
        position_ += end + 1;
    } else {
        whole = skip_rest_of_line();
    }
    return true;
}

bool line_cursor::skip_rest_of_line() {
    for (;;) {
        const std::string_view rest = unread();
        const std::size_t end = rest.find('\n');
        if (end != std::string_view::npos) {
            at_ += end + 1;
            position_ += end + 1;
            return true;
        }
        at_ += rest.size();
        position_ += rest.size();
        if (!fill()) {
            ended_ = true;
            return false;
        }
    }
}

std::vector<file_mark> read_new_lines(const std::filesystem::path& dir, const text_logs& logs,
                                      const std::vector<file_mark>& before, source_read& found,
                                      const say_line& say) {
    const std::vector<listed> files = files_in(dir, logs.wanted);
    std::vector<const file_mark*> marks = marks_for(files, before);
    read_twins_whole(files, logs, marks);
    if (const std::size_t threads = reader_threads(files.size(), found); threads > 1) {
        return read_side_by_side(dir, logs, files, marks, found, say, threads);
    }
    std::vector<file_mark> after;
    std::string buffer;
    for (std::size_t i = 0; i < files.size(); ++i) {
        found.reading_from(static_cast<std::uint32_t>(i));
        if (auto mark = read_file(dir / files[i].name, logs, marks[i], found, say, buffer)) {
            after.push_back(std::move(*mark));
        }
    }
    return after;
}

namespace {
constexpr std::string_view log_suffix = ".log";
constexpr std::size_t daily_name_digits = 6;
}  // namespace

bool is_daily_log_name(std::string_view name) {
    return name.size() == daily_name_digits + log_suffix.size() && has_log_suffix(name) &&
           value_of_digits(name.substr(0, daily_name_digits)) >= 0;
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

bool is_node_log_name(std::string_view name) {
    constexpr std::string_view prefix = "node";
    if (name.size() < prefix.size() || !has_log_suffix(name)) {
        return false;
    }
    return std::equal(prefix.begin(), prefix.end(), name.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace import
