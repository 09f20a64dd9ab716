// The new files.log: the old log as it stands, with the run's transfers merged into their
// places by day and time, and those it holds already left out.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "import/caller_names.hpp"
#include "import/civil_date.hpp"
#include "import/log_file_replace.hpp"
#include "import/source_read.hpp"
#include "import/transfer.hpp"
#include "import/transfer_store.hpp"

namespace import {

// A line of files.log as the door and the import read it.
struct log_entry {
    std::optional<civil_date> date;
    int minutes = -1;          // the HH:MM (or HH:MM:SS) after the date, -1 when none
    bool is_transfer = false;  // a caller and U/L or D/L as a word
    direction dir = direction::download;
    std::string_view caller;
    std::string_view file;
};

log_entry entry_of_line(std::string_view line);

// Where the door stops reading `fd`: at the first Ctrl-Z, or at its end (`size`).
std::uint64_t end_of_log(int fd, std::uint64_t size);

// The callers that the first `size` bytes of the log `fd` name.
void callers_of_log(int fd, std::uint64_t size, name_set& callers);

// Writes into `out` the first `old_size` bytes of the old log `old_fd` (-1 for none) with
// the store's transfers merged in: each goes after the old lines of its day and time or
// earlier, before the first later one. Records that agree exactly in day, time, caller,
// direction and file are one transfer when several source files hold them, as many as one
// file holds; old lines of the same day, time shown, direction, caller and file hold as
// many of those (one line for one transfer). A transfer too long to write as one line
// counts as unreadable in `found`. Returns how many lines it added.
std::size_t merge_log(int old_fd, std::uint64_t old_size, transfer_store& news,
                      const caller_names& callers, new_file& out, source_read& found);

}  // namespace import
