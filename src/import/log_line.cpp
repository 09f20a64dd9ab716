#include "import/log_line.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "files_log/files_log.hpp"
#include "platform/ascii_case.hpp"

namespace import {
namespace {

// A line of this many characters, then CR LF, is one piece: the door drops the CR and the
// piece ends with the LF.
constexpr std::size_t longest_line = files_log::piece_chars - 1;

char* put_two_digits(char* at, int value) {
    at[0] = static_cast<char>('0' + value / 10 % 10);
    at[1] = static_cast<char>('0' + value % 10);
    return at + 2;
}

// Whether any of the eight bytes of `word` is below 0x20: exact, as the test of a byte's
// high bit after the subtraction holds only for bytes below the subtracted value.
bool has_control(std::uint64_t word) {
    constexpr std::uint64_t ones = ~std::uint64_t{0} / 0xFF;
    return ((word - ones * 0x20) & ~word & ones * 0x80) != 0;
}

// Whether any of the eight bytes of `word` is the slash of the upload marker.
bool has_slash(std::uint64_t word) {
    constexpr std::uint64_t ones = ~std::uint64_t{0} / 0xFF;
    const std::uint64_t zero_where_slash = word ^ (ones * '/');
    return ((zero_where_slash - ones) & ~zero_where_slash & ones * 0x80) != 0;
}

// Control characters would break the line (CR, LF) or end the door's reading (Ctrl-Z).
// Names seldom hold one, so they are looked for eight bytes at a time, and so is the
// slash without which `text` holds no upload marker. Returns whether it holds a slash.
bool append_printable(std::string& line, std::string_view text) {
    const std::size_t at = line.size();
    line += text;
    char* c = line.data() + at;
    char* const end = line.data() + line.size();
    bool slash = false;
    for (; end - c >= static_cast<std::ptrdiff_t>(sizeof(std::uint64_t));
         c += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, c, sizeof word);
        if (has_control(word)) {
            break;
        }
        slash = slash || has_slash(word);
    }
    for (; c != end; ++c) {
        *c = static_cast<unsigned char>(*c) < 0x20 ? '?' : *c;
        slash = slash || *c == '/';
    }
    return slash;
}

// The door counts a line that holds the upload marker as an upload wherever it stands, so
// the marker's slash in `text` from `from` on becomes `in_place`.
void disarm_upload_marker(std::string& text, std::size_t from, char in_place) {
    const std::string_view marker = files_log::upload_marker;
    for (std::size_t at = text.find(marker, from); at != std::string::npos;
         at = text.find(marker, at + 1)) {
        text[at + 1] = in_place;
    }
}

// Where the caller's name lies in a line.
struct span_of_text {
    std::size_t at = 0;
    std::size_t size = 0;
};

// The date, the time when it is shown, the caller and the direction, in place of what
// `line` held.
span_of_text write_head(const transfer& t, bool with_time, std::string& line) {
    constexpr std::string_view stamp_form = "YYMMDD HH:MM ";
    std::array<char, stamp_form.size()> stamp{};
    char* end = put_two_digits(stamp.data(), t.date.year % 100);
    end = put_two_digits(end, t.date.month);
    end = put_two_digits(end, t.date.day);
    if (with_time && t.shown_minutes >= 0) {
        *end++ = ' ';
        end = put_two_digits(end, t.shown_minutes / 60);
        *end++ = ':';
        end = put_two_digits(end, t.shown_minutes % 60);
    }
    *end++ = ' ';
    line.assign(stamp.data(), end);
    // A caller's name holding the upload marker would make every line of theirs an upload,
    // in the totals too: the totals are kept right, and the caller is warned of by the run.
    const span_of_text caller{line.size(), t.caller.size()};
    if (append_printable(line, t.caller)) {
        // A space, which the door's command line gives as an underscore: "Sam_U_L" is
        // "Sam U L".
        disarm_upload_marker(line, caller.at, ' ');
    }
    line += ' ';
    line += t.dir == direction::upload ? files_log::upload_marker : files_log::download_marker;
    return caller;
}

// Makes the file name's part of another caller's name, `line[from, end)`, no longer that
// name while the file name stays whole: its first space becomes an underscore, as on the
// door's command line ("Letters to Mary_Jones.txt"), or else its first letter changes case
// ("bobcat.zip" for a caller Bob); file names of the BBSes' DOS heritage are the same file
// in either case. False when the part holds neither.
bool disarm_name(std::string& line, std::size_t from, std::size_t end) {
    for (std::size_t at = from; at < end; ++at) {
        if (line[at] == ' ') {
            line[at] = '_';
            return true;
        }
    }
    for (std::size_t at = from; at < end; ++at) {
        if (xferbar::dos::is_ascii_letter(line[at])) {
            line[at] = static_cast<char>(line[at] ^ ('a' - 'A'));
            return true;
        }
    }
    return false;
}

// The door counts a line for every caller whose name it holds, so no other caller's name
// may stand in the file name that starts after `head`: each is disarmed in place, and the
// name is cut before one that cannot be (or that disarming only turns into another name).
void keep_to_own_caller(std::string& line, std::size_t head, std::string_view own,
                        const caller_names& callers, span_of_text caller) {
    constexpr int most_disarmed = 16;
    const std::string_view written = std::string_view(line).substr(caller.at, caller.size);
    for (int disarmed = 0;; ++disarmed) {
        const std::size_t other = callers.first_other(line, head, own, written);
        if (other == std::string::npos) {
            return;
        }
        const std::size_t size = callers.other_size_at(line, other, head, own, written);
        if (disarmed == most_disarmed ||
            !disarm_name(line, std::max(other, head + 1), other + size)) {
            line.resize(std::max(other, head));
            return;
        }
    }
}

}  // namespace

std::string door_caller(std::string_view caller) {
    std::string name;
    if (append_printable(name, caller)) {
        disarm_upload_marker(name, 0, ' ');
    }
    return name;
}

namespace {

// The date, time, caller and direction of `t` in `head`, with the time left out when the
// caller's name leaves no room for it; false when even then they do not fit.
bool write_whole_head(const transfer& t, line_head& head) {
    head.date = t.date;
    head.shown_minutes = t.shown_minutes;
    head.dir = t.dir;
    head.caller = t.caller;
    head.caller_at = write_head(t, true, head.text).at;
    if (head.text.size() > longest_line) {
        // A caller's name this long leaves no room for the time, which the door never reads.
        head.caller_at = write_head(t, false, head.text).at;
    }
    head.fits = head.text.size() <= longest_line;
    return head.fits;
}

bool same_head(const transfer& t, const line_head& head) {
    return head.shown_minutes == t.shown_minutes && head.date == t.date && head.dir == t.dir &&
           head.caller == t.caller;
}

}  // namespace

void append_file(std::string& line, std::string_view file, direction dir, std::string_view caller,
                 std::size_t caller_at, const caller_names& callers) {
    if (file.empty() || line.size() + 1 >= longest_line) {
        return;
    }
    const std::size_t head = line.size();
    line += ' ';
    const bool slash = append_printable(line, file);
    if (slash && dir == direction::download) {
        disarm_upload_marker(line, head + 1, '_');
    }
    line.resize(std::min(line.size(), longest_line));
    keep_to_own_caller(line, head, caller, callers, span_of_text{caller_at, caller.size()});
    if (slash && dir == direction::download) {
        // A letter whose case changed may have made the marker again.
        disarm_upload_marker(line, head + 1, '_');
    }
    if (line.size() == head + 1) {
        line.resize(head);
    }
}

bool undo_disarming(std::string& text, std::size_t from, bool by_space) {
    for (std::size_t at = from; at < text.size(); ++at) {
        if (by_space && text[at] == '_') {
            text[at] = ' ';
            return true;
        }
        if (!by_space && xferbar::dos::is_ascii_letter(text[at])) {
            text[at] = static_cast<char>(text[at] ^ ('a' - 'A'));
            return true;
        }
    }
    return false;
}

bool write_log_line(const transfer& t, const caller_names& callers, std::string& line,
                    line_head& last) {
    if (!same_head(t, last)) {
        write_whole_head(t, last);
    }
    if (!last.fits) {
        line.clear();
        return false;
    }
    line.assign(last.text);
    append_file(line, t.file, t.dir, t.caller, last.caller_at, callers);
    return true;
}

bool write_log_line(const transfer& t, const caller_names& callers, std::string& line) {
    line_head head;
    return write_log_line(t, callers, line, head);
}

std::optional<std::string> log_line(const transfer& t, const caller_names& callers) {
    std::string line;
    if (!write_log_line(t, callers, line)) {
        return std::nullopt;
    }
    return line;
}

}  // namespace import
