#include "report/drop_file.hpp"

#include <cstddef>
#include <string_view>

#include <xferbar/door/drop_file_lines.hpp>
#include "report/ascii_case.hpp"
#include "report/message.hpp"
#include "report/xferbar.hpp"

namespace report {
namespace {

using xferbar::door::drop_file_kind;
using xferbar::door::drop_file_line;
using xferbar::door::drop_file_lines;

// The kinds the door takes: DORINFO.DEF without its node is not among them, as it never was.
std::optional<drop_file_kind> kind_of(const char* path) {
    const std::optional<drop_file_kind> kind = xferbar::door::drop_file_kind_of(path);
    const std::string_view name = path;
    constexpr std::string_view without_node = "DORINFO.DEF";
    if (kind == drop_file_kind::dorinfo &&
        same_ignoring_case(name.substr(name.size() - without_node.size()), without_node)) {
        return std::nullopt;
    }
    return kind;
}

// A line the door reads, by its number and what it holds, as the messages name it.
struct line_role {
    std::size_t number;
    std::string_view holds;
};

constexpr line_role door32_real_name{6, "the caller's real name"};
constexpr line_role door32_alias{7, "the caller's alias"};
constexpr line_role door32_emulation{10, "the emulation"};
constexpr line_role door_sys_full_name{10, "the caller's full name"};
constexpr line_role door_sys_graphics{20, "the graphics mode"};
constexpr line_role door_sys_alias{36, "the caller's alias"};
constexpr line_role dorinfo_first_name{7, "the caller's first name"};
constexpr line_role dorinfo_last_name{8, "the caller's last name"};
constexpr line_role dorinfo_graphics{10, "the graphics mode"};

// An old DOOR.SYS has 31 lines and no alias; the 52-line layout adds it on line 36.
constexpr std::size_t door_sys_lines_with_alias = 52;

// A value without the spaces around it; nothing when it is too long to be one the door
// knows.
std::optional<std::string_view> value_of(const drop_file_line& line) {
    if (!line.trimmed_whole()) {
        return std::nullopt;
    }
    std::string_view value = line.trimmed_text();
    value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    return value;
}

// DOOR32.SYS and DORINFOn.DEF: 0 is plain ASCII, any other value some kind of graphics.
report_mode mode_of_number(const drop_file_line& line) {
    const std::optional<std::string_view> value = value_of(line);
    const bool zero =
        value && !value->empty() && value->find_first_not_of('0') == std::string_view::npos;
    return zero ? report_mode::text : report_mode::chart;
}

// DOOR.SYS: GR is ANSI graphics; NG (none), 7E (7-bit) and anything else get the report
// that any terminal shows.
report_mode mode_of_letters(const drop_file_line& line) {
    const std::optional<std::string_view> value = value_of(line);
    return value && same_ignoring_case(*value, "GR") ? report_mode::chart : report_mode::text;
}

// Where a kind of drop file keeps the mode, and how its values read.
struct mode_line {
    line_role role;
    report_mode (*mode_of)(const drop_file_line&);
};

constexpr mode_line door32_mode{door32_emulation, mode_of_number};
constexpr mode_line door_sys_mode{door_sys_graphics, mode_of_letters};
constexpr mode_line dorinfo_mode{dorinfo_graphics, mode_of_number};

std::string cant_read(std::string_view path, std::string_view what) {
    return message({"Can't read ", path, ": ", what});
}

drop_file_caller without_caller(std::string_view path, std::string_view what) {
    drop_file_caller caller;
    caller.problem = cant_read(path, what);
    return caller;
}

class drop_file_reader {
  public:
    drop_file_reader(const char* path, const drop_file_lines& lines) : path_(path), lines_(lines) {}

    // A name taken as its line holds it.
    void read_name(line_role role) {
        const drop_file_line* line = find(role);
        if (line == nullptr) {
            return;
        }
        if (line->trimmed_length() == 0) {
            fail(line_problem("its line ", role, " is empty"));
        } else if (line->trimmed_length() > max_user_length) {
            fail(line_problem("its line ", role, message({" has", too_long()})));
        } else {
            result_.name = line->trimmed_text();
        }
    }

    // The first name and the last name joined by one space, each without trailing spaces.
    void read_split_name(line_role first_role, line_role last_role) {
        const drop_file_line* first = find(first_role);
        const drop_file_line* last = first == nullptr ? nullptr : find(last_role);
        if (last == nullptr) {
            return;
        }
        const std::size_t first_length = first->trimmed_length();
        const std::size_t last_length = last->trimmed_length();
        const std::size_t length = first_length + (last_length == 0 ? 0 : 1 + last_length);
        if (first_length == 0) {
            fail(line_problem("its line ", first_role, " is empty"));
        } else if (length > max_user_length && last_length == 0) {
            fail(line_problem("its line ", first_role, message({" has", too_long()})));
        } else if (length > max_user_length) {
            fail(message({"its lines ", decimal(first_role.number), " and ",
                          decimal(last_role.number),
                          " (the caller's first and last name) make a name of", too_long()}));
        } else {
            result_.name = first->trimmed_text();
            if (last_length > 0) {
                result_.name += ' ';
                result_.name += last->trimmed_text();
            }
        }
    }

    void read_mode(const mode_line& mode) {
        if (const drop_file_line* line = find(mode.role)) {
            result_.mode = mode.mode_of(*line);
        }
    }

    bool failed() const { return !result_.problem.empty(); }

    void fail(std::string_view what) { result_.problem = cant_read(path_, what); }

    drop_file_caller take() { return std::move(result_); }

  private:
    const drop_file_line* find(line_role role) {
        if (lines_.count() < role.number) {
            fail(line_problem("it has no line ", role, ""));
            return nullptr;
        }
        return &lines_.line(role.number);
    }

    static std::string line_problem(std::string_view before, line_role role,
                                    std::string_view after) {
        return message({before, decimal(role.number), " (", role.holds, ")", after});
    }

    static std::string too_long() {
        return message({" more than ", decimal(max_user_length), " bytes"});
    }

    const char* path_;
    const drop_file_lines& lines_;
    drop_file_caller result_;
};

}  // namespace

drop_file_caller read_drop_file(const char* path, bool real_name, bool mode_wanted) {
    const std::optional<drop_file_kind> kind = kind_of(path);
    if (!kind) {
        return without_caller(path, "it is not a DOOR32.SYS, DOOR.SYS or DORINFOn.DEF drop file");
    }
    const drop_file_lines lines(path);
    if (!lines.failure().empty()) {
        return without_caller(path, lines.failure());
    }
    drop_file_reader reader(path, lines);
    mode_line mode = door32_mode;
    switch (*kind) {
        case drop_file_kind::door32_sys:
            reader.read_name(real_name ? door32_real_name : door32_alias);
            break;
        case drop_file_kind::door_sys:
            reader.read_name(real_name || lines.count() < door_sys_lines_with_alias
                                 ? door_sys_full_name
                                 : door_sys_alias);
            mode = door_sys_mode;
            break;
        case drop_file_kind::dorinfo:
            reader.read_split_name(dorinfo_first_name, dorinfo_last_name);
            mode = dorinfo_mode;
            break;
    }
    if (mode_wanted && !reader.failed()) {
        reader.read_mode(mode);
    }
    drop_file_caller caller = reader.take();
    if (caller.problem.empty()) {
        caller.details = xferbar::door::read_drop_file(path, lines).file;
    }
    return caller;
}

}  // namespace report
