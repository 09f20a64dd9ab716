// The form of the BBS transfer log "files.log", as the door reads it and the import writes
// it: each fact stated once, for both.
#pragma once

#include <cstddef>
#include <string_view>

namespace files_log {

// The log's name in the BBS directory.
inline constexpr char name[] = "files.log";

// The log is read the way fgets with a size of 80 reads a text stream: a piece takes at
// most 79 characters and stops after a newline, which it keeps. A longer line counts as
// more than one transfer.
inline constexpr std::size_t piece_size = 80;
inline constexpr std::size_t piece_chars = piece_size - 1;

// A line that holds this marker is an upload; every other line counts as a download.
inline constexpr std::string_view upload_marker = "U/L";

// What the import writes in a download's line. The door does not look for it: a line
// without the upload marker is a download whatever it holds.
inline constexpr std::string_view download_marker = "D/L";

// A line starts with its date as YYMMDD.
inline constexpr std::size_t date_places = 6;

}  // namespace files_log
