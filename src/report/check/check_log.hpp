// The transfer log as the set-up check sees it: opened and scanned exactly as the door does,
// with what the door does not say besides: why it cannot be opened, its size, its lines and
// a Ctrl-Z byte that ends it early.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "report/scan/activity.hpp"

namespace report {

enum class log_state {
    read,         // opened and read to its end
    missing,      // no such file
    directory,    // a directory of that name
    not_opened,   // there, but cannot be opened (see `error`)
    read_failed,  // opened, but a read failed (see `error`)
};

struct log_examination {
    log_state state = log_state::missing;
    // The errno of a log that cannot be opened or read.
    int error = 0;
    // What the door counts, for the caller's name as the door matches it.
    activity counts;
    // The lines the door reads: line feeds before a Ctrl-Z byte, and bytes after the last.
    std::int64_t lines = 0;
    // The file's size, for a regular file.
    std::optional<std::uint64_t> size;
    // Where a Ctrl-Z byte ends the text, when one does.
    std::optional<std::uint64_t> end_mark_at;
};

// Opens "files.log" in the working directory, as the door does, and scans it with the
// door's scan for `user`, reading it once.
log_examination examine_log(std::string_view user);

}  // namespace report
