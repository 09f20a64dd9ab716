/*
 * Reads a file into numbered lines, or leaves the reason in failure_. The constructor opens and
 * checks the path, read_all fetches chunks, take sorts each byte and end_line moves on to the next
 * line. line_started_ and pending_cr_ outlast a chunk, so a line or a CR LF pair may straddle two
 * of them.
 */
#include "report/drop_file_lines.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "report/message.hpp"

namespace report {
namespace {

constexpr char end_of_file_mark = '\x1A';

std::string with_reason(std::string_view what, int error) {
    return message({what, " (", std::strerror(error), ")"});
}

// Closes the descriptor on each early return of the constructor below; a copy would close it
// twice.
class file_descriptor {
  public:
    explicit file_descriptor(int fd) : fd_(fd) {}
    ~file_descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    file_descriptor(const file_descriptor&) = delete;
    file_descriptor& operator=(const file_descriptor&) = delete;

    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

// Bytes past kept_bytes are counted but not stored, so both lengths can exceed what is kept. "Al"
// and two spaces give length_ 4 and trimmed_ 2.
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
    // O_NONBLOCK so that a FIFO without a writer cannot hold the door in open(2).
    const file_descriptor file(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        failure_ = with_reason("it cannot be opened", errno);
        return;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        failure_ = with_reason("it cannot be opened", errno);
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        failure_ = "it is a directory";
        return;
    }
    // With O_NONBLOCK left on, reading a FIFO whose writer is slow would fail with EAGAIN instead
    // of waiting.
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        failure_ = with_reason("it cannot be opened", errno);
        return;
    }
    read_all(file.get());
}

void drop_file_lines::read_all(int fd) {
    std::array<char, 4096> chunk{};
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            failure_ = with_reason("it cannot be read", errno);
            return;
        }
        if (n == 0) {
            break;
        }
        for (ssize_t i = 0; i < n; ++i) {
            if (!take(chunk[static_cast<std::size_t>(i)])) {
                return;
            }
        }
    }
    // A last line without a newline still counts.
    if (line_started_) {
        end_line();
    }
}

bool drop_file_lines::take(char ch) {
    if (ch == end_of_file_mark) {
        if (line_started_) {
            end_line();
        }
        return false;
    }
    line_started_ = true;
    if (ch == '\n') {
        end_line();
        // Stops before another byte could be written to lines_[max_lines].
        return count_ < max_lines;
    }
    // A CR is part of the line unless the line ends right after it.
    if (pending_cr_) {
        lines_[count_].append('\r');
    }
    // A CR is held back until the next byte: "a", CR, CR, LF keeps "a" and one CR.
    pending_cr_ = ch == '\r';
    if (!pending_cr_) {
        lines_[count_].append(ch);
    }
    return true;
}

void drop_file_lines::end_line() {
    ++count_;
    line_started_ = false;
    pending_cr_ = false;
}

}  // namespace report
