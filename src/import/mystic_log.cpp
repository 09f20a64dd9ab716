/*
 * Turns the text of a Mystic node log into transfers in a source_read. Each line is parsed for its
 * date and time, then for a login or a transfer. Transfer lines do not name the caller, so the
 * reader remembers the last login and the lines must arrive in file order.
 */
#include "import/mystic_log.hpp"

#include <optional>
#include <string>

#include "import/source_files.hpp"
#include "import/text_fields.hpp"

namespace import {
namespace {

constexpr std::string_view logged_in = " logged in";
constexpr std::string_view uploaded = "Uploaded: ";
constexpr std::string_view downloaded = "Downloaded: ";

class node_reader {
  public:
    explicit node_reader(source_read& found) : found_(found) {}

    // Each next_word takes one word off the front of rest, so the order of these calls is the
    // layout of the line. "Dec 01 2025 01:04 Downloaded: A.ZIP" gives 12, 1, 2025 and 64 minutes.
    void line(std::string_view text) {
        std::string_view rest = text;
        const int month = month_of_name(next_word(rest));
        const int day = decimal(next_word(rest));
        const int year = decimal(next_word(rest));
        const int minutes = minutes_of_clock(next_word(rest));
        const std::optional<civil_date> date = make_date(year, month, day);
        if (!date || minutes < 0) {
            // Without a valid date and time, only a line that mentions a transfer counts as
            // unreadable; others are passed over.
            if (text.find(uploaded) != std::string_view::npos ||
                text.find(downloaded) != std::string_view::npos) {
                found_.unreadable();
            }
            return;
        }
        found_.saw_day(*date);
        if (rest.starts_with(uploaded)) {
            const std::string_view named = rest.substr(uploaded.size());
            add(*date, minutes, direction::upload, trim(named.substr(0, named.find(" to "))));
        } else if (rest.starts_with(downloaded)) {
            add(*date, minutes, direction::download, trim(rest.substr(downloaded.size())));
        } else if (rest.ends_with(logged_in)) {
            caller_ = std::string(trim(rest.substr(0, rest.size() - logged_in.size())));
            found_.saw_caller(caller_);
        }
    }

  private:
    void add(civil_date date, int minutes, direction dir, std::string_view file) {
        // A transfer before the first login has nobody to be credited to.
        if (caller_.empty()) {
            found_.unreadable();
            return;
        }
        transfer t;
        t.date = date;
        t.shown_minutes = minutes;
        // The log gives no seconds, so transfers of one minute share a key: 01:04 is 64 * 60 =
        // 3840.
        t.order_seconds = minutes * 60;
        t.caller = caller_;
        t.dir = dir;
        t.file = std::string(file);
        found_.add(std::move(t));
    }

    source_read& found_;
    // Empty until the first login, then kept until the next.
    std::string caller_;
};

}  // namespace

void read_mystic_node(std::string_view text, source_read& found) {
    node_reader reader(found);
    for_each_line(text, [&reader](std::string_view line) { reader.line(line); });
}

// The date is ignored, since every line carries its own.
std::unique_ptr<line_reader> mystic_node_reader(std::optional<civil_date>, source_read& found) {
    return std::make_unique<line_reader_of<node_reader>>(std::nullopt, found);
}

}  // namespace import
