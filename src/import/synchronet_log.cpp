#include "import/synchronet_log.hpp"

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

// Where the last " (N bytes)" starts in `text` and where it ends, or npos for both: a file's
// name may hold parentheses and digits of its own ("DOOM (1993) SHAREWARE.ZIP"), the size
// is always the last.
std::pair<std::size_t, std::size_t> last_size(std::string_view text) {
    constexpr std::string_view open = " (";
    constexpr std::string_view close = " bytes)";
    for (std::size_t at = find_last(text, open); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : find_last(text, open, at - 1)) {
        std::size_t digits_end = at + open.size();
        while (digits_end < text.size() && is_digit(text[digits_end])) {
            ++digits_end;
        }
        if (digits_end > at + open.size() && text.substr(digits_end).starts_with(close)) {
            return {at, digits_end + close.size()};
        }
    }
    return {std::string_view::npos, std::string_view::npos};
}

// The last part of a path: downloads of a file by its path ("downloaded file:
// /sbbs/data/x.zip (5 bytes)", "downloaded attachment: ...", SFTP's "downloaded
// /home/x.zip (5 bytes)") name the file by where it lies.
std::string_view last_of_path(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) {
        return path.substr(slash + 1);
    }
    constexpr std::string_view separator = ": ";
    const std::size_t described = path.find(separator);
    return described == std::string_view::npos ? path : path.substr(described + separator.size());
}

// The file's name in what follows the verb, or nothing when the line says it in no way
// that the BBS writes:
//   NAME (N bytes) from LIB DIR      NAME (N bytes) to LIB DIR       (3.20 on)
//   NAME from LIB DIR                NAME to LIB DIR                 (3.00 to 3.19)
//   DESCRIPTION: PATH (N bytes)      PATH (N bytes)                  (a file by its path)
//   attached file: NAME                                              (a mail's attachment)
// Where no size is given the name ends at the last " from " or " to ": names of today's
// releases may hold spaces, the names of file libraries and directories seldom do.
std::optional<std::string_view> file_of(std::string_view rest, direction dir) {
    const std::string_view place = dir == direction::upload ? " to " : " from ";
    if (constexpr std::string_view attached = "attached file: ";
        dir == direction::download && rest.starts_with(attached)) {
        return trim(rest.substr(attached.size()));
    }
    const auto [size_at, size_end] = last_size(rest);
    std::string_view file;
    if (size_at == std::string_view::npos) {
        const std::size_t at = find_last(rest, place);
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        file = rest.substr(0, at);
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
        const auto file = file_of(rest, dir);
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
        t.file = *file;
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
