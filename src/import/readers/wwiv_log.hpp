// WWIV 5's daily logs, gfiles/YYMMDD.log. A logon line names the caller ("1234: Mary Jones
// #5 01:04:52 12/01/2025   Telnet - 1 (1)"); the session's lines follow, indented by three
// spaces: "+ \"NAME\" uploaded on DIR", "Downloaded 'NAME' (N cps)." and the other wordings of
// each release. Callers are named in upper case, as WWIV gives them to its doors.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "import/civil_date.hpp"
#include "import/source_read.hpp"

namespace import {

// Reads one day's log; `day` is empty when the file's name holds no valid date, which
// leaves its transfer lines unreadable.
void read_wwiv_day(std::string_view text, std::optional<civil_date> day, source_read& found);

// A reader of one day's log, YYMMDD.log, fed a line at a time.
std::unique_ptr<line_reader> wwiv_day_reader(std::optional<civil_date> day, source_read& found);

}  // namespace import
