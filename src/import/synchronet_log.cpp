#include "import/synchronet_log.hpp"

#include <string>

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
    const int day = decimal(next_word(rest));
    const int year = decimal(next_word(rest));
    opened.started = make_date(year, month, day);
    return opened;
}

// "++ (0001)  Mary Jones                 Logon 1234 - 1": the name fills a field of 25
// characters after the user number.
std::string caller_of_logon_line(std::string_view rest) {
    const std::size_t number_end = rest.find(')');
    if (rest.empty() || rest.front() != '(' || number_end == std::string_view::npos) {
        return {};
    }
    rest.remove_prefix(number_end + 1);
    const std::size_t logon = rest.rfind(" Logon");
    constexpr std::size_t name_field = 25;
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

// The file's name in what follows the verb: "NAME (N bytes) from LIB DIR", "NAME from LIB
// DIR" or "NAME to LIB DIR".
std::string_view file_of(std::string_view rest, direction dir) {
    for (std::size_t at = rest.find(" ("); at != std::string_view::npos;
         at = rest.find(" (", at + 1)) {
        if (at + 2 < rest.size() && rest[at + 2] >= '0' && rest[at + 2] <= '9') {
            return trim(rest.substr(0, at));
        }
    }
    const std::size_t place = rest.find(dir == direction::upload ? " to " : " from ");
    return trim(rest.substr(0, place));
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
            transfer_line(rest, direction::upload);
        } else if (code == "D-") {
            transfer_line(rest, direction::download);
        }
    }

  private:
    void transfer_line(std::string_view body, direction dir) {
        const verb& v = dir == direction::upload ? upload_verb : download_verb;
        const std::size_t at = find_verb(body, v);
        if (at == std::string_view::npos) {
            found_.unreadable();
            return;
        }
        const std::string_view alias = trim(body.substr(0, at));
        const std::string_view rest = trim(body.substr(at + v.lower.size()));
        if (is_message_packet(rest)) {
            return;
        }
        std::string caller = current_.caller.empty() ? std::string(alias) : current_.caller;
        if (!day_ || caller.empty()) {
            found_.unreadable();
            return;
        }
        transfer t;
        t.date = *day_;
        if (current_.started == day_ && current_.start_minutes >= 0) {
            t.shown_minutes = current_.start_minutes;
            t.order_seconds = current_.start_minutes * 60;
        }
        t.caller = std::move(caller);
        t.dir = dir;
        t.file = std::string(file_of(rest, dir));
        found_.add(std::move(t));
    }

    std::optional<civil_date> day_;
    source_read& found_;
    session current_;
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
