// Small pieces of line reading that the text logs' readers share.
#pragma once

#include <string_view>

namespace import {

// `text` without spaces at either end.
std::string_view trim(std::string_view text);

// The first space-separated word of `text`; `text` moves past it and the spaces after it.
std::string_view next_word(std::string_view& text);

// Where `word` starts in `text` as a whole word (at the start or after a space, and at the
// end or before a space), or npos.
std::size_t find_word(std::string_view text, std::string_view word);

// HH:MM (or H:MM) of a 24-hour clock as minutes after midnight, or -1.
int minutes_of_clock(std::string_view text);

// HH:MM:SS as seconds after midnight, or -1.
int seconds_of_clock(std::string_view text);

}  // namespace import
