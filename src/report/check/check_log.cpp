/*
 * Opens the log by its bare name, so the BBS directory must have been entered before. The door's
 * scan draws its bytes through a source that counts lines and notes the first Ctrl-Z on the way,
 * so one reading serves both, and the source is asked for its results after the scan has returned.
 * If the open fails, the system is asked again for the reason.
 */
#include "report/check/check_log.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "files_log/files_log.hpp"
#include "platform/byte_source.hpp"
#include "platform/open_for_reading.hpp"
#include "platform/text_reader.hpp"
#include "report/check/check_line_feeds.hpp"
#include "report/scan/log_scan.hpp"

namespace report {
namespace {

// Passes the log's bytes to the scan unchanged and counts, on the way, the lines the door
// reads: a Ctrl-Z byte ends the text as it ends the door's reading.
class line_counting_source final : public xferbar::dos::byte_source {
  public:
    explicit line_counting_source(xferbar::dos::byte_source& log) : log_(log) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t n = log_.read(buffer, capacity);
        take({buffer, n});
        return n;
    }

    // "a\nb" has one line feed and an open line, "a\nb\n" two line feeds: both are 2 lines.
    std::int64_t lines() const { return line_feeds_ + (open_line_ ? 1 : 0); }
    std::optional<std::uint64_t> end_mark_at() const { return end_mark_at_; }

  private:
    void take(std::string_view bytes) {
        if (end_mark_at_) {
            return;
        }
        const std::size_t mark = bytes.find(xferbar::dos::end_of_file_mark);
        const std::string_view text = bytes.substr(0, mark);
        if (mark != std::string_view::npos) {
            // The offset counts the bytes of earlier reads: after 4096 of them, a mark at 10 in
            // this read lies at 4106.
            end_mark_at_ = offset_ + mark;
        }
        offset_ += bytes.size();
        line_feeds_ += count_line_feeds(text);
        // An empty text, as when the mark opens this read, must leave the flag from the read
        // before: a line begun there still counts.
        if (!text.empty()) {
            open_line_ = text.back() != '\n';
        }
    }

    xferbar::dos::byte_source& log_;
    std::uint64_t offset_ = 0;
    std::int64_t line_feeds_ = 0;
    // Whether bytes follow the last line feed.
    bool open_line_ = false;
    std::optional<std::uint64_t> end_mark_at_;
};

// Why the door's open of the log failed, asked again of the system.
log_examination not_opened() {
    log_examination found;
    struct stat status {};
    if (::stat(files_log::name, &status) != 0) {
        found.state = errno == ENOENT ? log_state::missing : log_state::not_opened;
        found.error = errno;
    } else if (S_ISDIR(status.st_mode)) {
        found.state = log_state::directory;
    } else {
        found.state = log_state::not_opened;
        // stat needs no permission to read the file itself, so a log that is there but unreadable
        // gets this far; a second open supplies the error.
        found.error =
            xferbar::dos::open_for_reading(files_log::name, xferbar::dos::reads::without_waiting)
                .error;
    }
    return found;
}

std::optional<std::uint64_t> regular_file_size() {
    struct stat status {};
    if (::stat(files_log::name, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

}  // namespace

log_examination examine_log(std::string_view user) {
    xferbar::dos::input_file log(files_log::name);
    if (!log.is_open()) {
        return not_opened();
    }
    log_examination found;
    found.state = log_state::read;
    found.size = regular_file_size();
    line_counting_source counting(log);
    found.counts = scan_log(counting, user);
    found.lines = counting.lines();
    found.end_mark_at = counting.end_mark_at();
    // Asked after the scan, which may have stopped at the failure. The counts so far stay in the
    // result, but the state tells describe_log not to present them.
    if (const int error = log.read_error(); error != 0) {
        found.state = log_state::read_failed;
        found.error = error;
    }
    return found;
}

}  // namespace report
