#include "import/log_line.hpp"

#include <algorithm>
#include <string_view>

#include "files_log/files_log.hpp"

namespace import {
namespace {

// A line of this many characters, then CR LF, is one piece: the door drops the CR and the
// piece ends with the LF.
constexpr std::size_t longest_line = files_log::piece_chars - 1;

void append_two_digits(std::string& line, int value) {
    line += static_cast<char>('0' + value / 10 % 10);
    line += static_cast<char>('0' + value % 10);
}

// Control characters would break the line (CR, LF) or end the door's reading (Ctrl-Z).
void append_printable(std::string& line, std::string_view text) {
    for (const char c : text) {
        line += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
}

// The door counts a line that holds the upload marker as an upload wherever it stands, so
// the marker's slash becomes `in_place`.
void disarm_upload_marker(std::string& text, char in_place) {
    const std::string_view marker = files_log::upload_marker;
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + 1)) {
        text[at + 1] = in_place;
    }
}

}  // namespace

std::string door_caller(std::string_view caller) {
    std::string name;
    append_printable(name, caller);
    // A space, which the door's command line gives as an underscore: "Sam_U_L" is "Sam U L".
    disarm_upload_marker(name, ' ');
    return name;
}

namespace {

// The date, the time when it is shown, the caller and the direction.
std::string head_of(const transfer& t, bool with_time) {
    std::string line;
    line.reserve(files_log::piece_size);
    append_two_digits(line, t.date.year % 100);
    append_two_digits(line, t.date.month);
    append_two_digits(line, t.date.day);
    if (with_time && t.shown_minutes >= 0) {
        line += ' ';
        append_two_digits(line, t.shown_minutes / 60);
        line += ':';
        append_two_digits(line, t.shown_minutes % 60);
    }
    line += ' ';
    // A caller's name holding the upload marker would make every line of theirs an upload,
    // in the totals too: the totals are kept right, and the caller is warned of by the run.
    line += door_caller(t.caller);
    line += ' ';
    line += t.dir == direction::upload ? files_log::upload_marker : files_log::download_marker;
    return line;
}

}  // namespace

std::optional<std::string> log_line(const transfer& t, const caller_names& callers) {
    std::string line = head_of(t, true);
    if (line.size() > longest_line) {
        // A caller's name this long leaves no room for the time, which the door never reads.
        line = head_of(t, false);
        if (line.size() > longest_line) {
            return std::nullopt;
        }
    }
    if (!t.file.empty() && line.size() + 1 < longest_line) {
        std::string file;
        append_printable(file, t.file);
        if (t.dir == direction::download) {
            disarm_upload_marker(file, '_');
        }
        const std::size_t head = line.size();
        line += ' ';
        line += std::string_view(file).substr(0, longest_line - line.size());
        if (const std::size_t other = callers.first_other(line, head, t.caller);
            other != std::string::npos) {
            line.resize(std::max(other, head));
        }
        if (line.size() == head + 1) {
            line.resize(head);
        }
    }
    return line;
}

}  // namespace import
