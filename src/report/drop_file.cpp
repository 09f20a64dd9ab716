#include "report/drop_file.hpp"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <xferbar/door/drop_file_lines.hpp>
#include "report/message.hpp"
#include "report/xferbar.hpp"

namespace report {
namespace {

using xferbar::door::drop_file_kind;
using xferbar::door::drop_file_layout;
using xferbar::door::drop_file_line_problem;
using xferbar::door::drop_file_line_role;
using xferbar::door::drop_file_lines;
using xferbar::door::drop_file_reading;

std::string too_long() {
    return message({" more than ", decimal(max_user_length), " bytes"});
}

// What is wrong with the file for a door that needs these lines: the first line missing.
std::string missing(const drop_file_lines& lines,
                    std::initializer_list<drop_file_line_role> roles) {
    for (const drop_file_line_role& role : roles) {
        if (role.number != 0 && lines.count() < role.number) {
            return xferbar::door::drop_file_missing_line(role);
        }
    }
    return {};
}

// The name of `first`'s line, joined by a space to that of `last`'s when there is one and
// both are given, longer than the door takes. An empty first line gives no name at all,
// which the door kit tells.
std::string longer_than_the_door_takes(const drop_file_lines& lines,
                                       const drop_file_line_role& first,
                                       const drop_file_line_role& last) {
    const std::size_t first_length = lines.line(first.number).trimmed_length();
    const std::size_t last_length = last.number == 0 ? 0 : lines.line(last.number).trimmed_length();
    const std::size_t length = first_length + (last_length == 0 ? 0 : 1 + last_length);
    if (first_length == 0 || length <= max_user_length) {
        return {};
    }
    if (last_length == 0) {
        return drop_file_line_problem(first, message({" has", too_long()}));
    }
    return message({"its lines ", decimal(first.number), " and ", decimal(last.number),
                    " (the caller's first and last name) make a name of", too_long()});
}

// The caller's graphics mode as the door has always read it: a line left empty is graphics in
// DOOR32.SYS and DORINFOn.DEF, where only 0 means plain ASCII, and no graphics in DOOR.SYS,
// where only GR means ANSI.
report_mode mode_of(const xferbar::door::drop_file& file) {
    const bool ansi = file.ansi.value_or(file.kind != drop_file_kind::door_sys);
    return ansi ? report_mode::chart : report_mode::text;
}

class caller_reader {
  public:
    caller_reader(const char* path, drop_file_kind kind, const drop_file_lines& lines)
        : path_(path),
          lines_(lines),
          roles_(xferbar::door::drop_file_layout_of(kind, lines.count())) {}

    drop_file_caller read(bool real_name, bool mode_wanted) {
        const drop_file_reading reading = xferbar::door::read_drop_file(path_, lines_);
        if (!lines_.failure().empty()) {
            return without_caller(reading.problem);
        }
        // A missing line and a name longer than the door takes are told in the door's own
        // words, before what the kit finds wrong (a name line longer than it keeps, or no
        // name at all).
        const drop_file_line_role wanted =
            real_name || roles_.alias.number == 0 ? roles_.real_name : roles_.alias;
        std::string problem = missing(lines_, {wanted, roles_.last_name});
        if (problem.empty()) {
            problem = longer_than_the_door_takes(lines_, wanted, roles_.last_name);
        }
        if (!problem.empty()) {
            return cant_read(problem);
        }
        if (!reading.ok()) {
            return without_caller(reading.problem);
        }
        return caller_of(reading.file, real_name, mode_wanted);
    }

  private:
    drop_file_caller caller_of(const xferbar::door::drop_file& file, bool real_name,
                               bool mode_wanted) {
        const bool from_real_name = real_name || file.alias_is_real_name;
        drop_file_caller caller;
        caller.name = from_real_name ? file.real_name : file.alias;
        caller.alias_empty = !real_name && file.alias_is_real_name && roles_.alias.number != 0;
        if (caller.name.empty()) {
            return cant_read(drop_file_line_problem(roles_.real_name, " is empty"));
        }
        // An empty alias gives the real name, which must fit the door too.
        if (from_real_name) {
            const std::string problem =
                longer_than_the_door_takes(lines_, roles_.real_name, roles_.last_name);
            if (!problem.empty()) {
                return cant_read(problem);
            }
        }
        if (mode_wanted) {
            const std::string problem = missing(lines_, {roles_.ansi});
            if (!problem.empty()) {
                return cant_read(problem);
            }
            caller.mode = mode_of(file);
        }
        caller.details = file;
        return caller;
    }

    drop_file_caller cant_read(std::string_view what) const {
        return without_caller(message({"Can't read ", path_, ": ", what}));
    }

    static drop_file_caller without_caller(std::string problem) {
        drop_file_caller caller;
        caller.problem = std::move(problem);
        return caller;
    }

    const char* path_;
    const drop_file_lines& lines_;
    const drop_file_layout roles_;
};

}  // namespace

drop_file_caller read_drop_file(const char* path, bool real_name, bool mode_wanted) {
    const std::optional<drop_file_kind> kind = xferbar::door::drop_file_kind_of(path);
    if (!kind) {
        drop_file_caller caller;
        caller.problem = xferbar::door::read_drop_file(path).problem;
        return caller;
    }
    const drop_file_lines lines(path);
    return caller_reader(path, *kind, lines).read(real_name, mode_wanted);
}

}  // namespace report
