// A transfer as one line of files.log, in the form the door counts:
//   YYMMDD HH:MM CALLER U/L FILE      (D/L for a download; no HH:MM or FILE when unknown)
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "import/caller_names.hpp"
#include "import/transfer.hpp"

namespace import {

// The line without its CR LF, short enough to be one piece of the door's reading. The file
// name is cut to fit, and a download's name loses any upload marker; there is no line when
// even the date, the caller and the direction do not fit, which leaves it unwritable.
//
// The door counts a line for every caller whose name it holds, so where one of `callers`
// other than the transfer's own stands in the file name, its first space becomes '_' or else
// its first letter changes case; the file name is cut before one that holds neither.
// The caller's name as a line of files.log holds it: control characters become '?', and the
// slash of an upload marker a space ("Bob U/L" becomes "Bob U L"), since the door would count
// every line that holds the marker as an upload. The door finds that form when it is called
// with the name "Bob_U_L".
std::string door_caller(std::string_view caller);

std::optional<std::string> log_line(const transfer& t, const caller_names& callers = {});

// The same line written into `line`, whose memory is kept from line to line; false, and
// `line` empty, when there is none.
bool write_log_line(const transfer& t, const caller_names& callers, std::string& line);

// Appends the file name part of a line to `line`, which holds the line's head (date, time,
// caller and direction, the caller's name `caller` written at `caller_at`), as
// write_log_line writes it.
void append_file(std::string& line, std::string_view file, direction dir, std::string_view caller,
                 std::size_t caller_at, const caller_names& callers);

// Undoes, from `from` on, what append_file did to another caller's name in a file name: its
// first underscore a space again (`by_space`), or its first letter back in the other case;
// false when the text holds no such character.
bool undo_disarming(std::string& text, std::size_t from, bool by_space);

// The date, time, caller and direction of the last line written: a session's transfers
// share them, and their text is copied rather than written again.
struct line_head {
    civil_date date;
    int shown_minutes = -2;  // no transfer's: the first line writes its head
    direction dir = direction::download;
    std::string caller;
    std::string text;
    std::size_t caller_at = 0;
    bool fits = false;
};

bool write_log_line(const transfer& t, const caller_names& callers, std::string& line,
                    line_head& last);

}  // namespace import
