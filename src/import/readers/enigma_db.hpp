// ENiGMA½'s databases in its db directory: system.sqlite3's user_event_log holds, for each
// session, how many files the caller uploaded (ul_files) and downloaded (dl_files), with
// the local time as ISO 8601; user.sqlite3's user table holds the callers' names. Both are
// opened read-only, so a running BBS goes on writing them undisturbed.
#pragma once

#include <filesystem>
#include <optional>

#include "import/source_read.hpp"
#include "import/source_state.hpp"

namespace import {

// A session's count becomes that many transfers, without a file name. Reads the rows after
// `before` when the database still holds that row as it was, else every row (which may
// give transfers the log holds already); gives the mark of the last row read. Throws
// source_error, saying so when the BBS holds the database locked.
std::optional<row_mark> read_enigma(const std::filesystem::path& db, source_read& found,
                                    const std::optional<row_mark>& before = std::nullopt);

}  // namespace import
