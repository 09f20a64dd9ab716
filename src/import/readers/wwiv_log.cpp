#include "import/readers/wwiv_log.hpp"

#include <string>

#include "import/source_files.hpp"
#include "import/text_fields.hpp"

namespace import {
namespace {

struct session {
    std::optional<civil_date> started;
    int start_seconds = -1;
    std::string caller;
};

// MM/DD/YYYY, or MM/DD/YY.
std::optional<civil_date> date_of_slashes(std::string_view text) {
    constexpr std::string_view long_form = "MM/DD/YYYY";
    constexpr std::string_view short_form = "MM/DD/YY";
    const std::size_t year_at = short_form.find('Y');
    if (text.size() != long_form.size() && text.size() != short_form.size()) {
        return std::nullopt;
    }
    if (text[short_form.find('/')] != '/' || text[short_form.rfind('/')] != '/') {
        return std::nullopt;
    }
    const int year = value_of_digits(text.substr(year_at));
    const bool two_digits = text.size() == short_form.size();
    return make_date(two_digits && year >= 0 ? full_year(year) : year,
                     value_of_digits(text.substr(short_form.find('M'), 2)),
                     value_of_digits(text.substr(short_form.find('D'), 2)));
}

// "1234: Mary Jones #5 01:04:52 12/01/2025   Telnet - 1 (1)": the name runs from after the
// call number to the " #" of the user number that the time and date follow.
std::optional<session> session_of_logon_line(std::string_view line) {
    const std::size_t colon = line.find(": ");
    if (colon == std::string_view::npos || value_of_digits(line.substr(0, colon)) < 0) {
        return std::nullopt;
    }
    const std::string_view after = line.substr(colon + 2);
    for (std::size_t mark = find_last(after, " #"); mark != std::string_view::npos && mark > 0;
         mark = find_last(after, " #", mark - 1)) {
        std::string_view rest = after.substr(mark + 2);
        const int user_number = value_of_digits(next_word(rest));
        const int seconds = seconds_of_clock(next_word(rest));
        if (user_number < 0 || seconds < 0) {
            continue;
        }
        session opened;
        opened.start_seconds = seconds;
        opened.started = date_of_slashes(next_word(rest));
        opened.caller = std::string(trim(after.substr(0, mark)));
        return opened;
    }
    return std::nullopt;
}

// WWIV keeps its callers' names in upper case and gives them so to a door in every drop
// file, but shows them properized in its log ("Mary Jones #5"): the upper case of the
// properized name is the stored name again, since both change only ASCII letters.
std::string stored_name(std::string_view shown) {
    std::string name(shown);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return name;
}

// The name between `quote` at the start of `text` and the last `quote` before `end_mark`
// (or the last `quote` at all when `end_mark` is empty); nothing when there is none.
std::optional<std::string_view> quoted(std::string_view text, std::string_view end_mark = {}) {
    if (text.empty() || (text.front() != '\'' && text.front() != '"')) {
        return std::nullopt;
    }
    std::string end(1, text.front());
    end += end_mark;
    const std::size_t close = find_last(text, end);
    if (close == std::string_view::npos || close == 0) {
        return std::nullopt;
    }
    return text.substr(1, close - 1);
}

// "12k of ": the size in front of a file downloaded from a mail or from the temporary
// directory; `text` moves past it.
bool skip_size(std::string_view& text) {
    std::string_view rest = text;
    std::string_view size = next_word(rest);
    if (!size.empty() && size.back() == 'k') {
        size.remove_suffix(1);
    }
    constexpr std::string_view of = "of ";
    if (value_of_digits(size) < 0 || !rest.starts_with(of)) {
        return false;
    }
    text = rest.substr(of.size());
    return true;
}

// What a session line says of a transfer.
enum class line_kind { other, transfer, not_understood };
struct reading {
    line_kind kind = line_kind::other;
    direction dir = direction::download;
    std::string_view file;
};

constexpr reading not_understood{line_kind::not_understood, direction::download, {}};

// + "NAME" uploaded on AREA         + 'NAME' uploaded on AREA (N cps)
// and a post, which is none:        + 'TITLE' posted on SUB
reading upload_line(std::string_view rest) {
    if (const auto file = quoted(rest, " uploaded on")) {
        return {line_kind::transfer, direction::upload, *file};
    }
    if (quoted(rest, " posted on")) {
        return {};
    }
    const bool looks_like_upload = rest.find(" uploaded") != std::string_view::npos ||
                                   rest.starts_with('\'') || rest.starts_with('"');
    return looks_like_upload ? not_understood : reading{};
}

// Downloaded "NAME" (N cps)       Downloaded 'NAME' (N cps).      Downloaded 'NAME'.
// Downloaded 12k of attached file NAME.      Downloaded 12k of "NAME"      Downloaded 12 of 'NAME'
// and what is none: Downloaded message, Downloaded E-mail.
reading download_line(std::string_view rest) {
    if (rest == "message" || rest == "E-mail") {
        return {};
    }
    if (const auto file = quoted(rest)) {
        return {line_kind::transfer, direction::download, *file};
    }
    if (!skip_size(rest)) {
        return not_understood;
    }
    if (const auto file = quoted(rest)) {
        return {line_kind::transfer, direction::download, *file};
    }
    constexpr std::string_view attached = "attached file ";
    if (rest.starts_with(attached) && rest.ends_with('.') && rest.size() > attached.size() + 1) {
        return {line_kind::transfer, direction::download,
                rest.substr(attached.size(), rest.size() - attached.size() - 1)};
    }
    return not_understood;
}

// Lines of the transfer menus that name no transfer: failures, message packets, and the
// head line of a batch, whose files each get a line of their own.
bool names_no_transfer(std::string_view body) {
    constexpr std::string_view none[] = {"Download QWK packet", "Upload REP packet",
                                         "Download: Dir Not Found", "Download: File Not Found"};
    for (const std::string_view line : none) {
        if (body == line) {
            return true;
        }
    }
    return false;
}

reading session_line(std::string_view body) {
    constexpr std::string_view upload_start = "+ ";
    constexpr std::string_view download_start = "Downloaded ";
    if (body.starts_with(upload_start)) {
        return upload_line(body.substr(upload_start.size()));
    }
    if (body.starts_with(download_start)) {
        return download_line(body.substr(download_start.size()));
    }
    if (names_no_transfer(body)) {
        return {};
    }
    const bool has_verb = body.starts_with("Download") || body.starts_with("Upload");
    return has_verb ? not_understood : reading{};
}

// "Read: 12   Time on: 34", unindented, ends every session of every 5.x; 5.2 on add
// " minutes.". Which of the two it is, or nothing when the line is neither.
enum class session_end { none, without_minutes, with_minutes };

// A count of any length: 5.0 prints the minutes unsigned, so a clock set back gives ten
// digits.
bool is_count(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

session_end session_end_of(std::string_view line) {
    constexpr std::string_view read = "Read: ";
    constexpr std::string_view time_on = "   Time on: ";
    constexpr std::string_view minutes = " minutes.";
    if (!line.starts_with(read)) {
        return session_end::none;
    }
    const std::size_t time_at = line.find(time_on);
    if (time_at == std::string_view::npos ||
        !is_count(line.substr(read.size(), time_at - read.size()))) {
        return session_end::none;
    }
    std::string_view used = line.substr(time_at + time_on.size());
    const bool with_minutes = used.ends_with(minutes);
    if (with_minutes) {
        used.remove_suffix(minutes.size());
    }
    if (!is_count(used)) {
        return session_end::none;
    }
    return with_minutes ? session_end::with_minutes : session_end::without_minutes;
}

// The name under which the sysop's local sessions of 5.0 and 5.1 are counted: those write
// no logon line (lilo.cpp: "if (GetEffectiveSl() != 255 || incom)"), so the log does not
// say which account the sysop used.
constexpr std::string_view local_sysop = "SYSOP";

class day_reader {
  public:
    day_reader(std::optional<civil_date> day, source_read& found) : day_(day), found_(found) {}
    day_reader(const day_reader&) = delete;
    day_reader& operator=(const day_reader&) = delete;
    // A session that the file ends in before its end line names no caller.
    ~day_reader() { found_.report_held(); }

    void line(std::string_view text) {
        constexpr std::string_view indent = "   ";
        if (!text.starts_with(indent)) {
            if (auto opened = session_of_logon_line(text)) {
                found_.report_held();
                current_ = std::move(*opened);
                current_.caller = stored_name(current_.caller);
                last_start_seconds_ = current_.started == day_ ? current_.start_seconds : -1;
                found_.saw_caller(current_.caller);
            } else if (const session_end end = session_end_of(text); end != session_end::none) {
                end_session(end);
            }
            return;
        }
        const reading read = session_line(text.substr(indent.size()));
        if (read.kind == line_kind::not_understood ||
            (read.kind == line_kind::transfer && read.file.empty())) {
            found_.unreadable_line(text);
        } else if (read.kind == line_kind::transfer) {
            add(text, read.dir, read.file);
        }
    }

  private:
    // A session without a logon line that ends as 5.0 and 5.1 end one was the sysop's at
    // the console; any other such session's caller cannot be known.
    void end_session(session_end end) {
        if (current_.caller.empty() && end == session_end::without_minutes) {
            found_.give_held(local_sysop);
        } else {
            found_.report_held();
        }
        current_ = session{};
    }

    void add(std::string_view line, direction dir, std::string_view file) {
        if (!day_) {
            found_.unreadable_line(line);
            return;
        }
        transfer& t = transfer_;
        t.date = *day_;
        const bool timed = !current_.caller.empty() && current_.started == day_;
        t.shown_minutes = timed ? current_.start_seconds / 60 : -1;
        // A session with no logon line comes after the one before it.
        t.order_seconds = timed ? current_.start_seconds : last_start_seconds_;
        t.caller = current_.caller;
        t.dir = dir;
        assign_unpadded(t.file, file);
        if (current_.caller.empty()) {
            found_.hold(t, line);
        } else {
            found_.add(t);
        }
    }

    std::optional<civil_date> day_;
    source_read& found_;
    session current_;
    // When the last session that began on the file's day began, or -1.
    int last_start_seconds_ = -1;
    // The transfer given to found_, kept so that its names' memory is taken once.
    transfer transfer_;
};

}  // namespace

void read_wwiv_day(std::string_view text, std::optional<civil_date> day, source_read& found) {
    read_daily_log<day_reader>(text, day, found);
}

std::unique_ptr<line_reader> wwiv_day_reader(std::optional<civil_date> day, source_read& found) {
    return std::make_unique<line_reader_of<day_reader>>(day, found);
}

}  // namespace import
