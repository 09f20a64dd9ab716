/*
 * Turns the lines of a BBS drop file into one set of values about the caller and the session. The
 * file's name decides its kind, the kind selects a table of line numbers, and fields_reader picks
 * the values from those lines. A caller's name is required: without one, or with one too long to
 * be kept, the reading carries a problem text. The other values are optional and stay unset when
 * their line is missing or can't be understood. Lines are numbered from 1, and 0 in a table means
 * the kind has no such line.
 */
#include <xferbar/door/drop_file.hpp>

#include <charconv>
#include <cstddef>
#include <string_view>

#include "platform/ascii_case.hpp"

namespace xferbar::door {
namespace {

constexpr std::string_view dorinfo_stem = "DORINFO";
constexpr std::string_view dorinfo_extension = ".DEF";

// The name after the last slash: the directories before it tell nothing of the kind.
std::string_view file_name_of(std::string_view path) {
    // A path that ends in a slash gives an empty name, which matches no kind.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The n of DORINFOn.DEF, empty for DORINFO.DEF; nothing when the name is neither.
std::optional<std::string_view> dorinfo_node_text(std::string_view name) {
    // The length check comes first: it keeps the substr() calls in range and stops stem and
    // extension from overlapping. The shortest name that passes has 11 characters, as DORINFO.DEF
    // has.
    if (name.size() < dorinfo_stem.size() + dorinfo_extension.size() ||
        !xferbar::dos::same_ignoring_case(name.substr(0, dorinfo_stem.size()), dorinfo_stem) ||
        !xferbar::dos::same_ignoring_case(name.substr(name.size() - dorinfo_extension.size()),
                                          dorinfo_extension)) {
        return std::nullopt;
    }
    // DORINFO4.DEF has 12 characters; less 7 for the stem and 4 for the extension, one is left,
    // the "4".
    const std::string_view node = name.substr(
        dorinfo_stem.size(), name.size() - dorinfo_stem.size() - dorinfo_extension.size());
    // Letters pass too, so DORINFOA.DEF is still of this kind; its node just stays unset, because
    // number_in() refuses "A".
    for (const char ch : node) {
        if (!xferbar::dos::is_letter_or_digit(ch)) {
            return std::nullopt;
        }
    }
    return node;
}

// A line's value without the spaces around it, as far as it is kept.
std::string_view value_of(const drop_file_line& line) {
    std::string_view value = line.trimmed_text();
    // A line of nothing but spaces makes the search return npos; the min() turns that into the
    // whole length, so the result is empty instead of out of range.
    value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    return value;
}

// The whole text must be one number that fits an int: "-1" is read, while "", "x", "12a", "+5" and
// an overflowing value give nothing. Leading spaces are refused as well, so callers pass text
// through value_of() first.
std::optional<int> number_in(std::string_view text) {
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Where each kind keeps its values: the names and the terminal as a door may name them,
// the rest by their numbers; line 0 is a value the kind does not have.
struct layout {
    // Kept apart from the rest because drop_file_layout_of() hands this part out to doors.
    drop_file_layout caller;
    std::size_t bbs_name = 0;
    std::size_t node = 0;
    std::size_t minutes_left = 0;
    std::size_t comm = 0;
    std::size_t comm_handle = 0;
};

constexpr layout door32_layout{.caller = {.real_name = {6, "the caller's real name"},
                                          .alias = {7, "the caller's alias"},
                                          .last_name = {},
                                          .ansi = {10, "the emulation"}},
                               .bbs_name = 4,
                               .node = 11,
                               .minutes_left = 9,
                               .comm = 1,
                               .comm_handle = 2};
// The BBS name and the comm handle are left at 0, so find() returns no line for them and both
// values stay as they were.
constexpr layout door_sys_layout{.caller = {.real_name = {10, "the caller's full name"},
                                            .alias = {36, "the caller's alias"},
                                            .last_name = {},
                                            .ansi = {20, "the graphics mode"}},
                                 .node = 4,
                                 .minutes_left = 19,
                                 .comm = 1};
// No node here: for this kind it comes from the file name, which read_drop_file() looks at after
// the lines.
constexpr layout dorinfo_layout{.caller = {.real_name = {7, "the caller's first name"},
                                           .alias = {},
                                           .last_name = {8, "the caller's last name"},
                                           .ansi = {10, "the graphics mode"}},
                                .bbs_name = 1,
                                .minutes_left = 12,
                                .comm = 4};

// An old DOOR.SYS has 31 lines and no alias; the 52-line layout adds it on line 36.
constexpr std::size_t door_sys_lines_with_alias = 52;

// The tables have static storage, so the reference stays valid for as long as a fields_reader
// holds it. DOOR32.SYS leaves the switch by break, which gives the function a return on every
// path.
const layout& layout_of(drop_file_kind kind) {
    switch (kind) {
        case drop_file_kind::door_sys:
            return door_sys_layout;
        case drop_file_kind::dorinfo:
            return dorinfo_layout;
        case drop_file_kind::door32_sys:
            break;
    }
    return door32_layout;
}

// "COM0:" or "COM0" is the local console, any other port a serial line.
std::optional<comm_type> com_port(std::string_view value) {
    constexpr std::string_view prefix = "COM";
    // A bare "COM" is refused here, so at least one character follows the prefix and back() below
    // has something to look at. "COM:" passes but ends as an empty number, which gives nothing.
    if (value.size() <= prefix.size() ||
        !xferbar::dos::same_ignoring_case(value.substr(0, 3), prefix)) {
        return std::nullopt;
    }
    value.remove_prefix(prefix.size());
    if (value.back() == ':') {
        value.remove_suffix(1);
    }
    const std::optional<int> port = number_in(value);
    if (!port || *port < 0) {
        return std::nullopt;
    }
    return *port == 0 ? comm_type::local : comm_type::serial;
}

std::optional<comm_type> door32_comm(std::string_view value) {
    const std::optional<int> number = number_in(value);
    // The number indexes the array below, so it must lie from 0 to 2. The array's order is the
    // file's numbering: 2 gives telnet.
    if (!number || *number < 0 || *number > 2) {
        return std::nullopt;
    }
    constexpr comm_type types[] = {comm_type::local, comm_type::serial, comm_type::telnet};
    return types[*number];
}

std::string cant_read(std::string_view path, std::string_view what) {
    std::string line = "Can't read ";
    line += path;
    line += ": ";
    line += what;
    return line;
}

drop_file_reading not_a_drop_file(std::string_view path) {
    drop_file_reading reading;
    reading.problem = cant_read(path, "it is not a DOOR32.SYS, DOOR.SYS or DORINFOn.DEF drop file");
    return reading;
}

// WWIV names itself on DOOR32.SYS line 4 ("WWIV 5.9.0.4080", "WWIV " alone in a build
// without a release number) and, unlike the other BBSes, writes line 9 in seconds.
constexpr std::string_view wwiv_name = "WWIV";
constexpr int seconds_per_minute = 60;

// Needs bbs_name to be filled in already. The character after "WWIV" must be a space or the end,
// so "WWIVNet Hub" doesn't match; a lone "WWIV " has lost its space by now and matches by its
// length.
bool written_by_wwiv(const drop_file& file) {
    const std::string_view name = file.bbs_name;
    return name.substr(0, wwiv_name.size()) == wwiv_name &&
           (name.size() == wwiv_name.size() || name[wwiv_name.size()] == ' ');
}

// Reads one file once: read() moves the result out, so an object is of no use afterwards. It
// refers to the path and the lines without owning them, and both must outlive it.
class fields_reader {
  public:
    fields_reader(std::string_view path, drop_file_kind kind, const drop_file_lines& lines)
        : path_(path),
          kind_(kind),
          layout_(layout_of(kind)),
          names_(drop_file_layout_of(kind, lines.count())),
          lines_(lines) {
        result_.file.kind = kind;
    }

    drop_file_reading read() {
        read_names();
        // Without a usable name the reading has failed, so the remaining values are not looked at.
        if (!result_.ok()) {
            return std::move(result_);
        }
        drop_file& file = result_.file;
        if (const drop_file_line* line = find(layout_.bbs_name)) {
            file.bbs_name = value_of(*line);
        }
        file.node = number_at(layout_.node);
        file.minutes_left = number_at(layout_.minutes_left);
        if (file.minutes_left && kind_ == drop_file_kind::door32_sys && written_by_wwiv(file)) {
            *file.minutes_left /= seconds_per_minute;
        }
        file.comm_handle = number_at(layout_.comm_handle);
        read_ansi();
        read_comm();
        return std::move(result_);
    }

  private:
    const drop_file_line* find(std::size_t number) const {
        return number == 0 || lines_.count() < number ? nullptr : &lines_.line(number);
    }

    std::optional<int> number_at(std::size_t number) const {
        const drop_file_line* line = find(number);
        return line == nullptr ? std::nullopt : number_in(value_of(*line));
    }

    // The name of `role`'s line without trailing spaces; fails when it is not kept whole.
    std::string name_at(const drop_file_line_role& role) {
        const drop_file_line* line = find(role.number);
        // A missing line and an empty one both come back as an empty string; fail_without_name()
        // tells them apart later by the line count.
        if (line == nullptr) {
            return {};
        }
        if (!line->trimmed_whole()) {
            fail(drop_file_line_problem(
                role, " has more than " + std::to_string(drop_file_line::kept_bytes) + " bytes"));
            return {};
        }
        return std::string(line->trimmed_text());
    }

    void read_names() {
        drop_file& file = result_.file;
        file.real_name = name_at(names_.real_name);
        if (names_.last_name.number != 0) {
            const std::string last = name_at(names_.last_name);
            // A last name alone is dropped: with "JOHN" and "SMITH" the result is "JOHN SMITH",
            // but with an empty first name the real name stays empty and the reading fails on that
            // line.
            if (!file.real_name.empty() && !last.empty()) {
                file.real_name += ' ' + last;
            }
        }
        const bool has_alias = names_.alias.number != 0;
        if (has_alias) {
            file.alias = name_at(names_.alias);
        }
        // A name that was too long also comes back empty. Stopping here keeps the real name from
        // standing in for an alias that is present but too long.
        if (!result_.ok()) {
            return;
        }
        // The flag marks the substitution, not equality: a file that gives "Sam" on both lines
        // leaves it false.
        if (file.alias.empty()) {
            file.alias = file.real_name;
            file.alias_is_real_name = true;
        }
        // The real name has already had its chance to stand in, so an empty alias here means that
        // neither name is there. Where the kind has an alias line, that is the line to report.
        if (file.alias.empty()) {
            fail_without_name(has_alias ? names_.alias : names_.real_name);
        }
    }

    // A file too short to reach the line is told so first, then one with a single name line that
    // is empty, and last one where both lines are empty.
    void fail_without_name(const drop_file_line_role& named) {
        if (lines_.count() < named.number) {
            fail(drop_file_missing_line(named));
        } else if (named.number == names_.real_name.number) {
            fail(drop_file_line_problem(named, " is empty"));
        } else {
            fail(std::string("its lines ") + std::to_string(names_.real_name.number) + " and " +
                 std::to_string(named.number) + " (" + std::string(names_.real_name.holds) +
                 " and " + std::string(named.holds.substr(named.holds.rfind(' ') + 1)) +
                 ") are empty");
        }
    }

    void read_ansi() {
        const drop_file_line* line = find(names_.ansi.number);
        // Returning leaves ansi unset, which a door can tell from a plain false.
        if (line == nullptr || value_of(*line).empty()) {
            return;
        }
        const std::string_view value = value_of(*line);
        if (result_.file.kind == drop_file_kind::door_sys) {
            result_.file.ansi = xferbar::dos::same_ignoring_case(value, "GR");
        } else {
            // Zeros alone, as "0" or "00", mean no; a value with another character in it, such as
            // "1" or "10", means yes.
            result_.file.ansi = value.find_first_not_of('0') != std::string_view::npos;
        }
    }

    void read_comm() {
        if (const drop_file_line* line = find(layout_.comm)) {
            result_.file.comm = result_.file.kind == drop_file_kind::door32_sys
                                    ? door32_comm(value_of(*line))
                                    : com_port(value_of(*line));
        }
    }

    void fail(const std::string& what) {
        // The first problem stays; later ones are ignored.
        if (result_.ok()) {
            result_.problem = cant_read(path_, what);
        }
    }

    std::string_view path_;
    drop_file_kind kind_;
    const layout& layout_;
    // A copy and not part of layout_, since the alias is cleared for a short DOOR.SYS.
    const drop_file_layout names_;
    const drop_file_lines& lines_;
    drop_file_reading result_;
};

}  // namespace

// The path must not be null. Directories and letter case don't matter, so /bbs/door.sys is a
// DOOR.SYS.
std::optional<drop_file_kind> drop_file_kind_of(const char* path) {
    const std::string_view name = file_name_of(path);
    if (xferbar::dos::same_ignoring_case(name, "DOOR32.SYS")) {
        return drop_file_kind::door32_sys;
    }
    if (xferbar::dos::same_ignoring_case(name, "DOOR.SYS")) {
        return drop_file_kind::door_sys;
    }
    if (dorinfo_node_text(name)) {
        return drop_file_kind::dorinfo;
    }
    return std::nullopt;
}

drop_file_layout drop_file_layout_of(drop_file_kind kind, std::size_t line_count) {
    drop_file_layout names = layout_of(kind).caller;
    if (kind == drop_file_kind::door_sys && line_count < door_sys_lines_with_alias) {
        names.alias = {};
    }
    return names;
}

std::string drop_file_missing_line(const drop_file_line_role& line) {
    return "it has no line " + std::to_string(line.number) + " (" + std::string(line.holds) + ")";
}

// The text in `what` follows the closing parenthesis directly, so it has to bring its own leading
// space.
std::string drop_file_line_problem(const drop_file_line_role& line, std::string_view what) {
    return "its line " + std::to_string(line.number) + " (" + std::string(line.holds) + ")" +
           std::string(what);
}

drop_file_reading read_drop_file(const char* path, const drop_file_lines& lines) {
    const std::optional<drop_file_kind> kind = drop_file_kind_of(path);
    if (!kind) {
        return not_a_drop_file(path);
    }
    // Lines that failed to load may be few or none; checking this first reports the real cause
    // instead of a missing line.
    if (!lines.failure().empty()) {
        drop_file_reading reading;
        reading.problem = cant_read(path, lines.failure());
        return reading;
    }
    drop_file_reading reading = fields_reader(path, *kind, lines).read();
    if (*kind == drop_file_kind::dorinfo && reading.ok()) {
        // read() left the node unset because the table has no line for it. DORINFO4.DEF gives 4,
        // and DORINFO.DEF gives an empty text and so no node.
        reading.file.node = number_in(dorinfo_node_text(file_name_of(path)).value_or(""));
    }
    return reading;
}

drop_file_reading read_drop_file(const char* path) {
    // Checked before the lines are loaded, so a file with a foreign name isn't even opened.
    if (!drop_file_kind_of(path)) {
        return not_a_drop_file(path);
    }
    // The temporary lines live until the call has returned, which is long enough for the
    // references fields_reader keeps.
    return read_drop_file(path, drop_file_lines(path));
}

}  // namespace xferbar::door
