// The lines of the set-up check: plain sentences for the sysop's shell, one a line, each
// ended by a bare LF and written as it stands, so that no screen code and no CR reaches the
// sysop. Names and paths come from the BBS's files and are shown in double quotes, their
// control bytes as \xHH, so that a stray ESC in a log cannot drive the sysop's terminal.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace report {

// Writes the pieces and a line feed.
void say(std::initializer_list<std::string_view> pieces);

// `text` with bytes below 32 and byte 127 as \xHH.
std::string escaped(std::string_view text);

// The same in double quotes.
std::string in_quotes(std::string_view text);

// "1 line", "2 lines": the count in decimal and the word for it.
std::string counted(std::int64_t count, std::string_view one, std::string_view many);

}  // namespace report
