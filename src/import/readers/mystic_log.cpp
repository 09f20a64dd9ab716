#include "import/readers/mystic_log.hpp"

#include <optional>
#include <string>

#include "import/source_files.hpp"
#include "import/text_fields.hpp"

namespace import {
namespace {

constexpr std::string_view logged_in = " logged in";
constexpr std::string_view failed = " FAILED";

// What a line after its date and time says of a transfer.
struct reading {
    bool transfer = false;
    bool understood = true;
    direction dir = direction::download;
    std::string_view file;
};

constexpr reading not_understood{false, false, direction::download, {}};

reading transfer_of(direction dir, std::string_view file) {
    file = trim(file);
    return file.empty() ? not_understood : reading{true, true, dir, file};
}

// "Uploaded: NAME to BASE": the name may hold spaces and " to " of its own; the base's name
// comes last.
reading upload_of(std::string_view named) {
    const std::size_t to = find_last(named, " to ");
    if (to == std::string_view::npos) {
        return not_understood;
    }
    return transfer_of(direction::upload, named.substr(0, to));
}

// "Download from ARCHIVE: MEMBER": a file taken out of an archive in the file base.
reading member_of(std::string_view rest) {
    constexpr std::string_view separator = ": ";
    const std::size_t colon = find_last(rest, separator);
    if (colon == std::string_view::npos) {
        return not_understood;
    }
    return transfer_of(direction::download, rest.substr(colon + separator.size()));
}

// Every line Mystic writes for a transfer: "Uploaded: NAME to BASE", a single download
// "Downloaded: NAME", a batch's "Download: NAME", "Download from ARCHIVE: MEMBER"; and what
// is no transfer: "Download: NAME FAILED", "Download of NAME FAILED", "Failed Upload: ...".
reading reading_of(std::string_view rest) {
    constexpr std::string_view uploaded = "Uploaded: ";
    constexpr std::string_view downloaded = "Downloaded: ";
    constexpr std::string_view batch_download = "Download: ";
    constexpr std::string_view archive_download = "Download from ";
    constexpr std::string_view failed_download = "Download of ";
    if (rest.starts_with(uploaded)) {
        return upload_of(rest.substr(uploaded.size()));
    }
    if (rest.starts_with(downloaded)) {
        return transfer_of(direction::download, rest.substr(downloaded.size()));
    }
    if (rest.starts_with(batch_download)) {
        if (rest.ends_with(failed)) {
            return {};
        }
        return transfer_of(direction::download, rest.substr(batch_download.size()));
    }
    if (rest.starts_with(archive_download)) {
        return member_of(rest.substr(archive_download.size()));
    }
    if (rest.starts_with(failed_download) && rest.ends_with(failed)) {
        return {};
    }
    const bool has_verb = rest.starts_with("Download") || rest.starts_with("Upload");
    return has_verb ? not_understood : reading{};
}

bool has_transfer_verb(std::string_view text) {
    return text.find("Uploaded: ") != std::string_view::npos ||
           text.find("Download") != std::string_view::npos;
}

class node_reader {
  public:
    explicit node_reader(source_read& found) : found_(found) {}

    void line(std::string_view text) {
        if (is_session_rule(text)) {
            caller_.clear();
            return;
        }
        std::string_view rest = text;
        const std::optional<civil_date> date = date_of(rest);
        const int minutes = minutes_of_clock(next_word(rest));
        if (!date || minutes < 0) {
            if (has_transfer_verb(text)) {
                found_.unreadable_line(text);
            }
            return;
        }
        found_.saw_day(*date);
        const reading read = reading_of(rest);
        if (read.transfer) {
            add(text, *date, minutes, read.dir, read.file);
        } else if (rest.starts_with(created_account)) {
            // A new user's first call: the account is made and the call goes on without a
            // "logged in" line (bbs_user.pas, CreateNewUser then UserLogon2).
            opened_by(rest.substr(created_account.size()));
        } else if (rest.ends_with(logged_in)) {
            // A caller whose name starts with "Upload" logs in too.
            opened_by(rest.substr(0, rest.size() - logged_in.size()));
        } else if (rest.starts_with(connect_from)) {
            // A new call on the node: who called before is no longer on.
            caller_.clear();
        } else if (!read.understood) {
            found_.unreadable_line(text);
        }
    }

  private:
    static constexpr std::string_view created_account = "Created Account: ";
    static constexpr std::string_view connect_from = "Connect from ";

    // The line of 40 dashes, without a date, that Mystic writes before each call's
    // "Connect from".
    static bool is_session_rule(std::string_view text) {
        constexpr std::size_t rule = 40;
        return text.size() == rule && text.find_first_not_of('-') == std::string_view::npos;
    }

    void opened_by(std::string_view name) {
        caller_ = std::string(trim(name));
        found_.saw_caller(caller_);
    }

    // The date that starts the line ("Dec 01 2025 "); `rest` moves past it. A node's lines
    // start with the same date for a day on end: a line that starts with the same bytes as
    // the last one read, spaces after it included, has its date.
    std::optional<civil_date> date_of(std::string_view& rest) {
        if (!date_text_.empty() && rest.starts_with(date_text_) &&
            rest.size() > date_text_.size() && rest[date_text_.size()] != ' ') {
            rest.remove_prefix(date_text_.size());
            return date_;
        }
        const std::string_view line = rest;
        const int month = month_of_name(next_word(rest));
        const int day = value_of_digits(next_word(rest));
        const int year = value_of_digits(next_word(rest));
        date_ = make_date(year, month, day);
        // Only a date that more of the line follows is known where it ends: its three
        // words, each ended by spaces.
        date_text_.assign(rest.empty() ? std::string_view{}
                                       : line.substr(0, line.size() - rest.size()));
        return date_;
    }

    void add(std::string_view line, civil_date date, int minutes, direction dir,
             std::string_view file) {
        if (caller_.empty()) {
            found_.unreadable_line(line);
            return;
        }
        transfer_.date = date;
        transfer_.shown_minutes = minutes;
        transfer_.order_seconds = minutes * 60;
        transfer_.caller = caller_;
        transfer_.dir = dir;
        transfer_.file = file;
        found_.add(transfer_);
    }

    source_read& found_;
    std::string caller_;
    std::string date_text_;
    std::optional<civil_date> date_;
    // The transfer given to found_, kept so that its names' memory is taken once.
    transfer transfer_;
};

}  // namespace

void read_mystic_node(std::string_view text, source_read& found) {
    node_reader reader(found);
    for_each_line(text, [&reader](std::string_view line) { reader.line(line); });
}

std::unique_ptr<line_reader> mystic_node_reader(std::optional<civil_date>, source_read& found) {
    return std::make_unique<line_reader_of<node_reader>>(std::nullopt, found);
}

}  // namespace import
