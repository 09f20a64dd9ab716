// The run of a call with --days, --since, --top or --format=json: the log scanned for each
// transfer's date and caller, and the page, the text or the JSON that the options ask for.
#pragma once

#include <string_view>

#include "report/report_mode.hpp"
#include "report/view_options.hpp"

namespace report {

// Scans "files.log" of the working directory for `caller` and shows what `view` asks for in
// `mode`, with no escape sequence unless the caller has ANSI; returns the exit status.
int show_counted_view(const view_choice& view, std::string_view caller, report_mode mode,
                      bool ansi);

}  // namespace report
