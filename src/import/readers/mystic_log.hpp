// Mystic's node logs as its 1.10-era releases write them, logs/node<N>.log: every line
// starts with its date and time ("Dec 01 2025 01:04"), then says what happened: "Mary Jones
// logged in", "Uploaded: NAME to AREA", "Downloaded: NAME", a batch's "Download: NAME".
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "import/source_read.hpp"

namespace import {

// Reads one node's log.
void read_mystic_node(std::string_view text, source_read& found);

// A reader of one node's log, fed a line at a time; its lines carry their own dates.
std::unique_ptr<line_reader> mystic_node_reader(std::optional<civil_date> day, source_read& found);

}  // namespace import
