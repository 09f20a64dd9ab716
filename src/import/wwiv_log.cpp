/*
 * Turns the text of a WWIV daily log into transfers. Unindented lines are tried as logon lines,
 * and the session they open stays current until the next one. Lines indented by three spaces are
 * tried as uploads or downloads and credited to that session's caller, so lines must arrive in log
 * order. Transfers, callers and unreadable lines all go to the source_read passed in, whether the
 * text comes whole or line by line.
 */
#include "import/wwiv_log.hpp"

#include <string>

#include "import/source_files.hpp"
#include "import/text_fields.hpp"

namespace import {
namespace {

struct session {
    std::optional<civil_date> started;
    // Stays -1 until a logon line is read; an empty caller likewise means that no session is open
    // yet.
    int start_seconds = -1;
    std::string caller;
};

// MM/DD/YYYY, or MM/DD/YY.
std::optional<civil_date> date_of_slashes(std::string_view text) {
    constexpr std::string_view long_form = "MM/DD/YYYY";
    constexpr std::string_view short_form = "MM/DD/YY";
    // Both forms have their slashes at 2 and 5 and the year from 6, so the short form's offsets
    // serve for either length.
    const std::size_t year_at = short_form.find('Y');
    if (text.size() != long_form.size() && text.size() != short_form.size()) {
        return std::nullopt;
    }
    if (text[short_form.find('/')] != '/' || text[short_form.rfind('/')] != '/') {
        return std::nullopt;
    }
    const int year = decimal(text.substr(year_at));
    const bool two_digits = text.size() == short_form.size();
    return make_date(two_digits && year >= 0 ? full_year(year) : year,
                     decimal(text.substr(short_form.find('M'), 2)),
                     decimal(text.substr(short_form.find('D'), 2)));
}

// "1234: Mary Jones #5 01:04:52 12/01/2025   Telnet - 1 (1)": the name runs from after the
// call number to the " #" of the user number that the time and date follow.
std::optional<session> session_of_logon_line(std::string_view line) {
    const std::size_t colon = line.find(": ");
    if (colon == std::string_view::npos || decimal(line.substr(0, colon)) < 0) {
        return std::nullopt;
    }
    const std::string_view after = line.substr(colon + 2);
    // Searches from the right, so a " #" inside the name stays part of it, while one in the
    // trailing text fails the number or clock test and the search moves left. A mark at 0 would
    // leave no name, and mark - 1 would wrap.
    for (std::size_t mark = after.rfind(" #"); mark != std::string_view::npos && mark > 0;
         mark = after.rfind(" #", mark - 1)) {
        std::string_view rest = after.substr(mark + 2);
        const int user_number = decimal(next_word(rest));
        const int seconds = seconds_of_clock(next_word(rest));
        if (user_number < 0 || seconds < 0) {
            continue;
        }
        session opened;
        opened.start_seconds = seconds;
        // An unreadable date leaves this empty but still opens the session.
        opened.started = date_of_slashes(next_word(rest));
        opened.caller = std::string(trim(after.substr(0, mark)));
        return opened;
    }
    return std::nullopt;
}

class day_reader {
  public:
    day_reader(std::optional<civil_date> day, source_read& found) : day_(day), found_(found) {}

    void line(std::string_view text) {
        constexpr std::string_view indent = "   ";
        if (!text.starts_with(indent)) {
            if (auto opened = session_of_logon_line(text)) {
                current_ = std::move(*opened);
                found_.saw_caller(current_.caller);
            }
            return;
        }
        const std::string_view body = text.substr(indent.size());
        constexpr std::string_view upload_start = "+ '";
        constexpr std::string_view upload_end = "' uploaded";
        constexpr std::string_view download_start = "Downloaded '";
        if (body.starts_with(upload_start)) {
            const std::size_t end = body.rfind(upload_end);
            // In "+ ' uploaded" the opening quote at 2 also matches as the closing one; 2 is below
            // 3, and the subtraction below would wrap.
            if (end == std::string_view::npos || end < upload_start.size()) {
                found_.unreadable();
                return;
            }
            add(direction::upload, body.substr(upload_start.size(), end - upload_start.size()));
        } else if (body.starts_with(download_start)) {
            // The last quote closes the name, so apostrophes within it survive. The opening quote
            // at 11 is always found, hence no npos test.
            const std::size_t end = body.rfind('\'');
            if (end < download_start.size()) {
                found_.unreadable();
                return;
            }
            add(direction::download,
                body.substr(download_start.size(), end - download_start.size()));
        }
    }

  private:
    void add(direction dir, std::string_view file) {
        if (!day_ || current_.caller.empty()) {
            found_.unreadable();
            return;
        }
        transfer t;
        t.date = *day_;
        // Transfer lines give no time of their own, so the logon time stands in: 01:04:52 is 3892
        // seconds, shown as minute 64. A session begun on another day, or with no readable date,
        // leaves both time fields at their defaults.
        if (current_.started == day_) {
            t.shown_minutes = current_.start_seconds / 60;
            t.order_seconds = current_.start_seconds;
        }
        t.caller = current_.caller;
        t.dir = dir;
        t.file = std::string(file);
        found_.add(std::move(t));
    }

    std::optional<civil_date> day_;
    // Held by reference, so it must outlive the reader.
    source_read& found_;
    session current_;
};

}  // namespace

void read_wwiv_day(std::string_view text, std::optional<civil_date> day, source_read& found) {
    read_daily_log<day_reader>(text, day, found);
}

std::unique_ptr<line_reader> wwiv_day_reader(std::optional<civil_date> day, source_read& found) {
    return std::make_unique<line_reader_of<day_reader>>(day, found);
}

}  // namespace import
