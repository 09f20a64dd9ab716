// The caller as the BBS's drop file tells of them: DOOR32.SYS, DOOR.SYS and DORINFOn.DEF
// read into one structure.
//
// The kind of file is told by its name, in any case, whatever directories come before it:
// DOOR32.SYS, DOOR.SYS, DORINFOn.DEF for any node n, or DORINFO.DEF without one. The file is
// read to a bound and never waited on: a link to /dev/zero or a FIFO whose writer stays
// open ends the read within a second instead of holding the door.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <xferbar/door/drop_file_lines.hpp>

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::door {

enum class drop_file_kind { door32_sys, door_sys, dorinfo };

// How the caller is connected, as DOOR32.SYS line 1 or DOOR.SYS line 1 and DORINFOn.DEF
// line 4 ("COM0" is local) say.
enum class comm_type { local, serial, telnet };

struct drop_file {
    drop_file_kind kind = drop_file_kind::door32_sys;
    // The caller's alias without trailing spaces; the real name when the file gives no
    // alias (DORINFOn.DEF, a DOOR.SYS of 31 lines, an empty alias line). Never empty.
    std::string alias;
    // The caller's real name without trailing spaces; DORINFOn.DEF's first and last name
    // joined by a space. Empty when the file's line for it is.
    std::string real_name;
    // True when `alias` is the real name because the file gave no alias of its own.
    bool alias_is_real_name = false;
    // The BBS's name (DOOR32.SYS line 4, DORINFOn.DEF line 1); empty where the file has none.
    std::string bbs_name;
    // The node: DOOR32.SYS line 11, DOOR.SYS line 4, the n of DORINFOn.DEF.
    std::optional<int> node;
    // Whether the caller's terminal takes ANSI sequences: DOOR32.SYS line 10 and
    // DORINFOn.DEF line 10 other than 0, DOOR.SYS line 20 "GR".
    std::optional<bool> ansi;
    // Minutes the caller has left: DOOR32.SYS line 9 (in seconds there when line 4 names
    // WWIV, which writes it so), DOOR.SYS line 19, DORINFOn.DEF line 12.
    std::optional<int> minutes_left;
    std::optional<comm_type> comm;
    // DOOR32.SYS line 2: the descriptor of the caller's socket for telnet, -1 or 0 when the
    // door runs on standard input and output.
    std::optional<int> comm_handle;
};

struct drop_file_reading {
    // Why the file cannot serve, as one line for the caller or the sysop, for example
    // "Can't read door32.sys: it has no line 7 (the caller's alias)"; empty when it can.
    std::string problem;
    // What the file gives; meaningful only when `problem` is empty.
    drop_file file;

    bool ok() const { return problem.empty(); }
};

// Reads the drop file at `path`. The file serves when it gives the caller's name (the
// alias, or the real name); every other value is there only when the file holds it and it
// reads as a number or flag should.
drop_file_reading read_drop_file(const char* path);

// The same, from the file's lines read already (drop_file_lines(path)): for a door that reads
// lines of its own too, so that a FIFO is read once.
drop_file_reading read_drop_file(const char* path, const drop_file_lines& read);

// The kind of drop file `path` names, or nothing when its name is none of them.
std::optional<drop_file_kind> drop_file_kind_of(const char* path);

// A line of a drop file by its number and what it holds, as the problems name it, for
// example 7 and "the caller's alias"; number 0 is a line the file does not have.
struct drop_file_line_role {
    std::size_t number = 0;
    std::string_view holds;
};

// Where a kind of drop file keeps the caller's names and terminal, for a door that finds
// more wrong with the file than read_drop_file does.
struct drop_file_layout {
    drop_file_line_role real_name;
    // None in DORINFOn.DEF and in an old DOOR.SYS of fewer than 52 lines.
    drop_file_line_role alias;
    // DORINFOn.DEF's real name is in two lines, its first name in `real_name`.
    drop_file_line_role last_name;
    // Whether the caller's terminal takes ANSI: the emulation or the graphics mode.
    drop_file_line_role ansi;
};

// The layout of a file of `kind` that has `line_count` lines.
drop_file_layout drop_file_layout_of(drop_file_kind kind, std::size_t line_count);

// A problem with one line in the words of read_drop_file's: "it has no line 7 (the
// caller's alias)", and "its line 7 (the caller's alias)" followed by `what`, such as
// " is empty". The reading's problem puts "Can't read PATH: " before them.
std::string drop_file_missing_line(const drop_file_line_role& line);
std::string drop_file_line_problem(const drop_file_line_role& line, std::string_view what);

}  // namespace xferbar::door

#pragma GCC visibility pop
