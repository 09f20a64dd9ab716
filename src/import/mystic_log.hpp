// Mystic's node logs as its 1.10-era releases write them, logs/node<N>.log: every line
// starts with its date and time ("Dec 01 2025 01:04"), then says what happened: "Mary Jones
// logged in", "Uploaded: NAME to AREA", "Downloaded: NAME", a batch's "Download: NAME".
#pragma once

#include <filesystem>
#include <string_view>

#include "import/source_read.hpp"

namespace import {

// Reads one node's log.
void read_mystic_node(std::string_view text, source_read& found);

// Every node*.log in the directory `logs`.
void read_mystic(const std::filesystem::path& logs, source_read& found);

}  // namespace import
