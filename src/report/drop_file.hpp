// The caller as the BBS's drop file gives them: the name, and the graphics mode, with the
// problem lines the door has always shown; the file is read by the door kit's reader.
//
// The kind of drop file is told by the file's name, in any case, whatever directories
// come before it: DOOR32.SYS, DOOR.SYS, DORINFOn.DEF for any node n, or DORINFO.DEF.
#pragma once

#include <optional>
#include <string>

#include <xferbar/door/drop_file.hpp>
#include "report/report_mode.hpp"

namespace report {

struct drop_file_caller {
    // The line to show when the file gives no caller, for example "Can't read door32.sys:
    // it has no line 7 (the caller's alias)"; empty when it does.
    std::string problem;
    // The name as the file holds it without trailing spaces, at most max_user_length bytes
    // and never empty.
    std::string name;
    // The file's graphics mode, when it was asked for.
    std::optional<report_mode> mode;
    // True when `name` is the real name because the file's alias line is empty.
    bool alias_empty = false;
    // Everything else the file tells, as the door kit reads it: the connection's kind and
    // descriptor for --socket among them.
    xferbar::door::drop_file details;
};

// Reads the caller from the drop file at `path`: the alias, or the real name when the
// alias is empty or with `real_name` (DORINFOn.DEF has only the one name); the mode only
// when `mode_wanted`, so that a MODE on the command line needs no mode line in the file.
drop_file_caller read_drop_file(const char* path, bool real_name, bool mode_wanted);

}  // namespace report
