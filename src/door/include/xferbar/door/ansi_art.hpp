// ANSI art as a BBS shows it, and text with pipe colour codes, written through the output
// path in the session's encoding (xferbar::dos::set_encoding).
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <string_view>

#include <xferbar/platform/encoding.hpp>

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::door {

// The drawing an art file holds: its bytes up to the first Ctrl-Z (0x1A), which ends the
// text of a DOS file and comes before the SAUCE record; a SAUCE record (and the comment
// block before it) at the end of a file without Ctrl-Z is left out as well.
std::string_view art_of(std::string_view file_bytes);

// Writes art_of(`file_bytes`), code page 437 art with its escape sequences, as it is drawn:
// its line ends as they stand, each byte as the PC glyph it shows for a UTF-8 caller.
void show_ansi_art(std::string_view file_bytes);

// Reads the art file at `path` and shows it; false, writing nothing, when it cannot be read.
bool show_ansi_file(const char* path);

// The PC text attribute a caller's screen starts with: light grey on black.
inline constexpr int plain_attribute = 0x07;

// Writes `text`, in the encoding `text_is`, with its pipe colour codes turned into ANSI
// colours: |00 to |15 set the foreground to that PC colour (|08 to |15 the bright ones),
// |16 to |23 the background to colours 0 to 7. A '|' that starts no such code is written
// as it stands. `attribute` is the one in effect before; the one in effect after is
// returned.
int write_pipe_text(std::string_view text, dos::encoding text_is, int attribute = plain_attribute);

}  // namespace xferbar::door

#pragma GCC visibility pop
