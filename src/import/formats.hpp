// The BBSes whose logs the import reads, by the name the sysop gives on the command line.
#pragma once

#include <string_view>

#include "import/source_read.hpp"

namespace import {

// The reader for `format` ("synchronet", "wwiv", "mystic", "enigma"), or nullptr.
reader reader_for(std::string_view format);

}  // namespace import
