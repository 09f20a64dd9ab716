// The transfer log of the BBS directory, "files.log", opened and scanned.
#pragma once

#include <optional>
#include <string_view>

#include "report/scan/log_scan.hpp"
#include "report/scan/log_tally.hpp"

namespace report {

// Opens "files.log" in the working directory and scans it. When it cannot be opened,
// prints "\nCan't open files.log\n" and returns nothing; when a read of it fails, prints
// "\nCan't read files.log\n" in the same place, tells the sysop why on standard error and
// returns nothing.
std::optional<activity> search_file(std::string_view user);

// The same for the scan of each transfer's date and caller.
std::optional<log_tally> tally_file(const tally_request& request);

}  // namespace report
