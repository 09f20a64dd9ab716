// What the scan counts of the pieces it has taken: the four counters it keeps, from which
// the report's six follow.
#pragma once

#include <cstdint>

namespace report {

struct piece_counts {
    std::int64_t pieces = 0;
    std::int64_t uploads = 0;
    // Pieces that hold the user name, and those of them that are uploads.
    std::int64_t user_pieces = 0;
    std::int64_t user_uploads = 0;

    piece_counts& operator+=(const piece_counts& more) {
        pieces += more.pieces;
        uploads += more.uploads;
        user_pieces += more.user_pieces;
        user_uploads += more.user_uploads;
        return *this;
    }

    // One piece, with what its searches found.
    void add(bool upload, bool user) {
        ++pieces;
        uploads += upload ? 1 : 0;
        user_pieces += user ? 1 : 0;
        user_uploads += user && upload ? 1 : 0;
    }
};

}  // namespace report
