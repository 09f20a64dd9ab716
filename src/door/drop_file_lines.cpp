#include <xferbar/door/drop_file_lines.hpp>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/end_of_file_mark.hpp"
#include "platform/open_for_reading.hpp"

namespace xferbar::door {
namespace {

using xferbar::dos::end_of_file_mark;

std::string with_reason(std::string_view what, int error) {
    std::string line(what);
    line += " (";
    line += std::strerror(error);
    line += ')';
    return line;
}

using clock = std::chrono::steady_clock;

// Milliseconds until `deadline`, never below 0.
int ms_until(clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

// Splits the file's bytes into the lines.
class drop_file_line_splitter {
  public:
    explicit drop_file_line_splitter(drop_file_lines& lines) : lines_(lines) {}

    void read_all(int fd, bool regular);

  private:
    // Takes one byte of the file; returns false once no more lines are wanted.
    bool split_at(char ch);
    void end_line();

    drop_file_lines& lines_;
};

void drop_file_line::append(char ch) {
    if (length_ < kept_bytes) {
        kept_[length_] = ch;
    }
    ++length_;
    if (ch != ' ') {
        trimmed_ = length_;
    }
}

drop_file_lines::drop_file_lines(const char* path) {
    // Reads do not wait either: a FIFO whose writer stays silent cannot hold the door in
    // read(2), and the splitter bounds its wait with poll(2).
    const dos::opened_file file = dos::open_for_reading(path, dos::reads::without_waiting);
    if (!file.fd.is_open()) {
        failure_ = with_reason("it cannot be opened", file.error);
        return;
    }
    if (S_ISDIR(file.status.st_mode)) {
        failure_ = "it is a directory";
        return;
    }
    drop_file_line_splitter(*this).read_all(file.fd.get(), S_ISREG(file.status.st_mode));
}

void drop_file_line_splitter::read_all(int fd, bool regular) {
    const clock::time_point deadline =
        clock::now() + std::chrono::milliseconds(drop_file_lines::max_wait_ms);
    std::array<char, 4096> chunk{};
    constexpr std::size_t max_bytes = drop_file_lines::max_bytes;
    std::size_t total = 0;
    while (total < max_bytes) {
        const ssize_t n = ::read(fd, chunk.data(), std::min(chunk.size(), max_bytes - total));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && !regular && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd wanted{fd, POLLIN, 0};
            const int ready = ::poll(&wanted, 1, ms_until(deadline));
            if (ready == 0) {
                break;  // a writer that has said all it will say in time
            }
            continue;
        }
        if (n < 0) {
            lines_.failure_ = with_reason("it cannot be read", errno);
            return;
        }
        if (n == 0) {
            break;
        }
        total += static_cast<std::size_t>(n);
        for (ssize_t i = 0; i < n; ++i) {
            if (!split_at(chunk[static_cast<std::size_t>(i)])) {
                return;
            }
        }
    }
    if (lines_.line_started_) {
        end_line();
    }
}

bool drop_file_line_splitter::split_at(char ch) {
    if (ch == end_of_file_mark) {
        if (lines_.line_started_) {
            end_line();
        }
        return false;
    }
    lines_.line_started_ = true;
    if (ch == '\n') {
        end_line();
        return lines_.count_ < drop_file_lines::max_lines;
    }
    // A CR is part of the line unless the line ends right after it.
    drop_file_line& line = lines_.lines_[lines_.count_];
    if (lines_.pending_cr_) {
        line.append('\r');
    }
    lines_.pending_cr_ = ch == '\r';
    if (!lines_.pending_cr_) {
        line.append(ch);
    }
    return true;
}

void drop_file_line_splitter::end_line() {
    ++lines_.count_;
    lines_.line_started_ = false;
    lines_.pending_cr_ = false;
}

}  // namespace xferbar::door
