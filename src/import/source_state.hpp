// What the import has read of its source, kept beside the log between runs: for each log
// file its identity, how far it was read and where the session open there began; for
// ENiGMA the last event row read; the callers the log names; and the log it all belongs to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/file_access.hpp"

namespace import {

// How far one log file was read.
struct file_mark {
    std::string name;
    file_identity seen;
    // The end of the last whole line read: everything before it is in the log.
    std::uint64_t read_to = 0;
    // The start of the session open at read_to: reading resumes here, to know its caller.
    std::uint64_t resume_from = 0;
    // Checks of the bytes read: the file's first bytes, and those from resume_from to
    // read_to. A file whose bytes differ is read again from its start.
    std::uint64_t head_check = 0;
    std::uint64_t tail_check = 0;
    // The latest day and time shown (a shown_key) of the transfers before resume_from:
    // new transfers at or before it may match some of those, which are then read again.
    std::uint64_t key_before_resume = 0;
};

// The last ENiGMA event row read and a check of its columns.
struct row_mark {
    std::int64_t id = 0;
    std::uint64_t check = 0;
};

struct source_state {
    std::string format;
    // The release that wrote the state. Another release may read lines otherwise (new
    // wordings), so its state is not used: the sources are read again from their start.
    std::string release;
    // The log as this state left it; none when there was no log.
    std::optional<file_identity> log;
    std::vector<file_mark> files;
    std::optional<row_mark> rows;
    std::vector<std::string> callers;
};

// The state file that belongs to `log`: a dot file beside it.
std::filesystem::path state_path(const std::filesystem::path& log);

// The state, or nothing when it is missing, damaged, of another format, written by another
// release, or of another log than `log` as it stands now (none when there is no log).
std::optional<source_state> load_state(const std::filesystem::path& file, std::string_view format,
                                       std::string_view release,
                                       const std::optional<file_identity>& log);

// The state file's whole text.
std::string state_text(const source_state& state);

// Parses a state file's text; nothing when it is damaged.
std::optional<source_state> parse_state(std::string_view text);

// A check of `bytes` that later runs compare (64-bit FNV-1a), continuing from `check`.
std::uint64_t check_of(std::string_view bytes, std::uint64_t check = 0xcbf29ce484222325ULL);

}  // namespace import
