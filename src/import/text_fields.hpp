// Small pieces of line reading that the text logs' readers share.
#pragma once

#include <string>
#include <string_view>

namespace import {

// `text` without spaces at either end.
std::string_view trim(std::string_view text);

// The first space-separated word of `text`; `text` moves past it and the spaces after it.
std::string_view next_word(std::string_view& text);

// Where `word` starts in `text` as a whole word (at the start or after a space, and at the
// end or before a space), or npos.
std::size_t find_word(std::string_view text, std::string_view word);

// Where the last `what` in `text` starts at or before `up_to`, or npos: what rfind gives,
// found by its last byte rather than compared at every place, which the readers' lines
// make the hot part of their reading.
std::size_t find_last(std::string_view text, std::string_view what,
                      std::size_t up_to = std::string_view::npos);

// `name` becomes `file` without the padding that DOS-era file bases give an 8.3 name
// ("FOO     .ZIP", "A       .C  ", "README      "), so that a file is named alike by the
// releases that pad it and those that do not; any other name loses only the spaces at its ends.
void assign_unpadded(std::string& name, std::string_view file);

// HH:MM (or H:MM) of a 24-hour clock as minutes after midnight, or -1.
int minutes_of_clock(std::string_view text);

// HH:MM:SS as seconds after midnight, or -1.
int seconds_of_clock(std::string_view text);

}  // namespace import
