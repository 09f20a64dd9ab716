#include "import/readers/synchronet_log.hpp"

#include <optional>
#include <string>
#include <utility>

#include "import/source_files.hpp"
#include "import/text_fields.hpp"

namespace import {
namespace {

// What the time line and the logon line say of the session that follows them.
struct session {
    std::optional<civil_date> started;
    int start_minutes = -1;
    std::string caller;
};

// "01:04a", "12:30p" or, with 24-hour time set, "13:04".
int minutes_of_session_time(std::string_view text) {
    if (text.empty()) {
        return -1;
    }
    const char half = text.back();
    if (half != 'a' && half != 'p' && half != 'A' && half != 'P') {
        return minutes_of_clock(text);
    }
    const int minutes = minutes_of_clock(text.substr(0, text.size() - 1));
    constexpr int hour = 60;
    if (minutes < hour || minutes >= 13 * hour) {
        return -1;
    }
    const int past_twelve = minutes >= 12 * hour ? minutes - 12 * hour : minutes;
    return half == 'a' || half == 'A' ? past_twelve : past_twelve + 12 * hour;
}

// "@  01:04a  Mon Dec 01 2025  Node   1"
session session_of_time_line(std::string_view rest) {
    session opened;
    opened.start_minutes = minutes_of_session_time(next_word(rest));
    next_word(rest);  // the day of the week
    const int month = month_of_name(next_word(rest));
    const int day = value_of_digits(next_word(rest));
    const int year = value_of_digits(next_word(rest));
    opened.started = make_date(year, month, day);
    return opened;
}

// "++ (0001)  Mary Jones                 Logon 1234 - 1": the name fills a field of 25
// characters between two spaces after the user number and two before what follows it
// ("Logon", "Fast-Logon", "SFTP Logon", "QWK Network Connection"), so a name of 25
// characters stands right before those two spaces and the field is not cut by what
// follows it.
std::string caller_of_logon_line(std::string_view rest) {
    const std::size_t number_end = rest.find(')');
    if (rest.empty() || rest.front() != '(' || number_end == std::string_view::npos) {
        return {};
    }
    rest.remove_prefix(number_end + 1);
    constexpr std::string_view gap = "  ";
    constexpr std::size_t name_field = 25;
    if (rest.starts_with(gap) && rest.size() >= gap.size() * 2 + name_field &&
        rest.substr(gap.size() + name_field, gap.size()) == gap) {
        return std::string(trim(rest.substr(gap.size(), name_field)));
    }
    // A line not padded as the BBS pads it: the name is what stands before "Logon".
    const std::size_t logon = find_last(rest, " Logon");
    if (logon != std::string_view::npos) {
        rest = rest.substr(0, logon);
    } else {
        rest = trim(rest).substr(0, name_field);
    }
    return std::string(trim(rest));
}

bool is_message_packet(std::string_view rest) {
    return rest.starts_with("QWK packet") || rest.starts_with("REP packet");
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Where the digits of a size that starts at `from` end: the BBS writes a size with
// thousands separators (u64toac(): "2,392,114") where it names a file by its path, and
// without them where it names one by its name ("2392114"). npos when no digit starts it.
std::size_t end_of_size(std::string_view text, std::size_t from) {
    if (from >= text.size() || !is_digit(text[from])) {
        return std::string_view::npos;
    }
    std::size_t end = from;
    while (end < text.size() && (is_digit(text[end]) || text[end] == ',')) {
        ++end;
    }
    return end;
}

constexpr std::string_view size_open = " (";
constexpr std::string_view size_close = " bytes)";

// Where the last " (N bytes)" starts in `text` and where it ends, or npos for both: a file's
// name may hold parentheses and digits of its own ("DOOM (1993) SHAREWARE.ZIP"), the size
// is always the last.
std::pair<std::size_t, std::size_t> last_size(std::string_view text) {
    for (std::size_t at = find_last(text, size_open); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : find_last(text, size_open, at - 1)) {
        const std::size_t digits_end = end_of_size(text, at + size_open.size());
        if (digits_end != std::string_view::npos &&
            text.substr(digits_end).starts_with(size_close)) {
            return {at, digits_end + size_close.size()};
        }
    }
    return {std::string_view::npos, std::string_view::npos};
}

// The last part of a path: downloads of a file by its path ("downloaded file:
// /sbbs/data/x.zip (5 bytes)", "downloaded from Main Games: /sbbs/files/x.zip (2,392,114
// bytes)", "downloaded attachment: ...", SFTP's "downloaded /home/x.zip (5 bytes)") name the
// file by where it lies.
std::string_view last_of_path(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) {
        return path.substr(slash + 1);
    }
    constexpr std::string_view separator = ": ";
    const std::size_t described = path.find(separator);
    return described == std::string_view::npos ? path : path.substr(described + separator.size());
}

// 3.17 to 3.20 write the line of a file sent by its path into 128 bytes, so a long path
// loses its end, the size first: "downloaded from Main Files: /sbbs/files/main/A_LONG_NA".
// The body of such a line (what follows the line's code) is 127 characters; its file is
// the path's last part as far as it goes, without what is left of the size.
constexpr std::size_t cut_body_size = 127;

std::optional<std::string_view> file_of_cut_path(std::string_view rest) {
    constexpr std::string_view separator = ": ";
    const std::size_t described = rest.find(separator);
    if (described == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view path = rest.substr(described + separator.size());
    if (path.find_first_of("/\\") == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view file = last_of_path(path);
    if (const std::size_t at = find_last(file, size_open); at != std::string_view::npos) {
        const std::size_t digits_end = end_of_size(file, at + size_open.size());
        const bool rest_of_size = digits_end == std::string_view::npos
                                      ? at + size_open.size() == file.size()
                                      : size_close.starts_with(file.substr(digits_end));
        if (rest_of_size) {
            file = file.substr(0, at);
        }
    }
    return file;
}

// The file's name in what follows the verb, or nothing when the line says it in no way
// that the BBS writes:
//   NAME (N bytes) from LIB DIR      NAME (N bytes) to LIB DIR       (3.20 on)
//   NAME from LIB DIR                NAME to LIB DIR                 (3.00 to 3.19)
//   DESCRIPTION: PATH (N,NNN bytes)  PATH (N bytes)                  (a file by its path)
//   attached file: NAME                                              (a mail's attachment)
// Where no size is given the name ends at the last " from " or " to ": names of today's
// releases may hold spaces, the names of file libraries and directories seldom do.
// `cut` says that the BBS cut the line short where it wrote it.
std::optional<std::string_view> file_of(std::string_view rest, direction dir, bool cut) {
    const std::string_view place = dir == direction::upload ? " to " : " from ";
    if (constexpr std::string_view attached = "attached file: ";
        dir == direction::download && rest.starts_with(attached)) {
        return trim(rest.substr(attached.size()));
    }
    const auto [size_at, size_end] = last_size(rest);
    std::string_view file;
    if (size_at == std::string_view::npos) {
        const std::size_t at = find_last(rest, place);
        if (const auto cut_file = cut ? file_of_cut_path(rest) : std::nullopt; cut_file) {
            file = *cut_file;
        } else if (at != std::string_view::npos) {
            file = rest.substr(0, at);
        } else {
            return std::nullopt;
        }
    } else if (size_end == rest.size()) {
        file = last_of_path(rest.substr(0, size_at));
    } else if (rest.substr(size_end).starts_with(place)) {
        file = rest.substr(0, size_at);
    } else {
        return std::nullopt;
    }
    file = trim(file);
    if (file.empty()) {
        return std::nullopt;
    }
    return file;
}

// The verb of a transfer line, in either case of its first letter.
struct verb {
    std::string_view lower;
    std::string_view upper;
};
constexpr verb upload_verb{"uploaded", "Uploaded"};
constexpr verb download_verb{"downloaded", "Downloaded"};

// Where the verb stands after the line's code as a word, or npos.
std::size_t find_verb(std::string_view body, const verb& v) {
    const std::size_t at = find_word(body, v.lower);
    return at != std::string_view::npos ? at : find_word(body, v.upper);
}

class day_reader {
  public:
    day_reader(std::optional<civil_date> day, source_read& found) : day_(day), found_(found) {}

    void line(std::string_view text) {
        if (text.size() < 2 || (text.size() > 2 && text[2] != ' ')) {
            return;
        }
        const std::string_view code = text.substr(0, 2);
        const std::string_view rest = text.size() > 3 ? text.substr(3) : std::string_view{};
        if (code == "@ ") {
            current_ = session_of_time_line(rest);
        } else if (code == "++") {
            current_.caller = caller_of_logon_line(rest);
            found_.saw_caller(current_.caller);
        } else if (code == "U+") {
            transfer_line(text, rest, direction::upload);
        } else if (code == "D-") {
            transfer_line(text, rest, direction::download);
        }
    }

  private:
    void transfer_line(std::string_view line, std::string_view body, direction dir) {
        const verb& v = dir == direction::upload ? upload_verb : download_verb;
        const std::size_t at = find_verb(body, v);
        if (at == std::string_view::npos) {
            found_.unreadable_line(line);
            return;
        }
        const std::string_view alias = trim(body.substr(0, at));
        const std::string_view rest = trim(body.substr(at + v.lower.size()));
        if (is_message_packet(rest)) {
            return;
        }
        const bool cut = dir == direction::download && body.size() == cut_body_size;
        const auto file = file_of(rest, dir, cut);
        const std::string_view caller = current_.caller.empty() ? alias : current_.caller;
        if (!file || !day_ || caller.empty()) {
            found_.unreadable_line(line);
            return;
        }
        transfer& t = transfer_;
        t.date = *day_;
        const bool timed = current_.started == day_ && current_.start_minutes >= 0;
        t.shown_minutes = timed ? current_.start_minutes : -1;
        t.order_seconds = timed ? current_.start_minutes * 60 : -1;
        t.caller = caller;
        t.dir = dir;
        // 3.18 and before name a file as their file base keeps it, padded to 8.3.
        assign_unpadded(t.file, *file);
        found_.add(t);
    }

    std::optional<civil_date> day_;
    source_read& found_;
    session current_;
    // The transfer given to found_, kept so that its names' memory is taken once.
    transfer transfer_;
};

}  // namespace

void read_synchronet_day(std::string_view text, std::optional<civil_date> day, source_read& found) {
    read_daily_log<day_reader>(text, day, found);
}

std::unique_ptr<line_reader> synchronet_day_reader(std::optional<civil_date> day,
                                                   source_read& found) {
    return std::make_unique<line_reader_of<day_reader>>(day, found);
}

}  // namespace import
