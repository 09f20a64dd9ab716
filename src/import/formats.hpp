// The BBSes whose logs the import reads, by the name the sysop gives on the command line.
#pragma once

#include <string_view>

#include "import/source_files.hpp"

namespace import {

struct format {
    std::string_view name;
    // The text logs' files and reader; nullptr for ENiGMA's database.
    const text_logs* logs;
};

// The format named `name` ("synchronet", "wwiv", "mystic", "enigma"), or nullptr.
const format* format_named(std::string_view name);

}  // namespace import
