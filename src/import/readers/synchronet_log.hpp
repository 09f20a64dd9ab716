// Synchronet's daily logs, data/logs/MMDDYY.log, named for the day the sessions in them
// ended. A session opens with a time line ("@  01:04a  Mon Dec 01 2025  Node 1") and a
// logon line with the caller's name ("++ (0001)  Mary Jones  Logon 1234 - 1"); its
// transfer lines ("U+ uploaded NAME ...", "D- downloaded NAME ...", in the wording of
// whichever release wrote them) hold neither. A U+ or D- line in no known wording is
// counted unreadable.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "import/civil_date.hpp"
#include "import/source_read.hpp"

namespace import {

// Reads one day's log; `day` is empty when the file's name holds no valid date, which
// leaves its transfer lines unreadable.
void read_synchronet_day(std::string_view text, std::optional<civil_date> day, source_read& found);

// A reader of one day's log, MMDDYY.log, fed a line at a time.
std::unique_ptr<line_reader> synchronet_day_reader(std::optional<civil_date> day,
                                                   source_read& found);

}  // namespace import
