// ENiGMA½'s databases in its db directory: system.sqlite3's user_event_log holds, for each
// session, how many files the caller uploaded (ul_files) and downloaded (dl_files), with
// the local time as ISO 8601; user.sqlite3's user table holds the callers' names. Both are
// opened read-only, so a running BBS goes on writing them undisturbed.
#pragma once

#include <filesystem>

#include "import/source_read.hpp"

namespace import {

// A session's count becomes that many transfers, without a file name.
void read_enigma(const std::filesystem::path& db, source_read& found);

}  // namespace import
