// One file transfer as a BBS's own log records it, before it becomes a line of files.log.
#pragma once

#include <string>

#include "import/civil_date.hpp"

namespace import {

enum class direction { upload, download };

struct transfer {
    civil_date date;
    // Minutes after midnight shown on the line, or -1 when the source gives no time for it.
    int shown_minutes = -1;
    // Seconds after midnight that order the day's transfers; -1 puts a transfer first in its
    // day (a session begun the day before its log's day).
    int order_seconds = -1;
    std::string caller;
    direction dir = direction::download;
    // Empty when the source names no file.
    std::string file;

    friend bool operator==(const transfer&, const transfer&) = default;
};

}  // namespace import
