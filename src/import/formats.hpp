// The BBSes whose logs the import reads, by the name the sysop gives on the command line.
#pragma once

#include <string>
#include <string_view>

#include "import/source_files.hpp"

namespace import {

struct format {
    std::string_view name;
    // The text logs' files and reader; nullptr for ENiGMA's database.
    const text_logs* logs;
    // What SOURCE is for it, as --help says.
    std::string_view source;
};

// The format named `name` (one of files_log::import_format::all), or nullptr.
const format* format_named(std::string_view name);

// The lines of --help that name each format and its SOURCE.
std::string formats_help();

}  // namespace import
