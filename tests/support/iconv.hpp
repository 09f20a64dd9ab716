// Code page 437 turned into UTF-8 by the system's iconv, as a reference that owes nothing
// to the program's own table.
#pragma once

#include <optional>
#include <string>

namespace test_support {

// `bytes` as iconv -f CP437 -t UTF-8 gives them, or nothing when iconv cannot run here.
// iconv leaves the control bytes as they are.
std::optional<std::string> iconv_cp437_to_utf8(const std::string& bytes);

}  // namespace test_support
