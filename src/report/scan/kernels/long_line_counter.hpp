// Counting the whole pieces of a long line from the block's marks, a word (64 bytes) at a
// time: which of them hold "U/L" and the user name. A piece is longer than a word, so a
// word holds at most one piece's end.
//
// Part of a kernel's body (kernel_body.hpp), compiled inside each kernel's namespace.
#pragma once

#include "kernels/marked_segments.hpp"

template <bool find_name>
piece_counts count_pieces(const mark_rows& rows, std::size_t at, std::size_t pieces,
                          const piece_phases& phases) {
    marked_segments upload_pieces;
    marked_segments user_pieces;
    std::int64_t uploads = 0;
    std::int64_t users = 0;
    std::int64_t user_uploads = 0;
    const std::size_t end = at + pieces * piece_chars;
    const std::size_t first_word = at / word_bits;
    const std::size_t last_word = (end - 1) / word_bits;
    // How far into a piece the word starts; the first word starts before the first piece,
    // as far into the piece before it would be.
    std::size_t phase = (piece_chars - at % word_bits) % piece_chars;
    for (std::size_t word = first_word; word <= last_word;
         ++word, phase = (phase + word_bits) % piece_chars) {
        bit_word inside = word == first_word ? bits_from(at) : ~bit_word{0};
        if (word == last_word) {
            inside &= bits_through(end - 1);
        }
        // Most words of a long line hold no mark, and no mark waits for their piece's end.
        if ((rows.any[word] & inside) == 0 && !upload_pieces.carrying() &&
            !(find_name && user_pieces.carrying())) {
            continue;
        }
        const piece_phase& p = phases.at(phase);
        const bit_word ends = p.last_bytes & inside;
        // "U/L" never starts at a piece's last byte: it would not fit.
        const bit_word upload_ends =
            upload_pieces.next(ends, rows.upload[word] & ~p.upload_cut & inside);
        uploads += upload_ends != 0 ? 1 : 0;
        if constexpr (find_name) {
            // A one-character name can, where the addition would carry it past the end: such
            // a piece holds the name without asking.
            const bit_word name_marks = rows.name[word] & ~p.name_cut & inside;
            const bit_word user_ends =
                user_pieces.next(ends, name_marks & ~ends) | (name_marks & ends);
            users += user_ends != 0 ? 1 : 0;
            user_uploads += (user_ends & upload_ends) != 0 ? 1 : 0;
        }
    }
    return {static_cast<std::int64_t>(pieces), uploads, users, user_uploads};
}

inline piece_counts count_long_pieces(const mark_rows& rows, std::size_t at, std::size_t pieces,
                                      const piece_phases& phases, bool find_name) {
    return find_name ? count_pieces<true>(rows, at, pieces, phases)
                     : count_pieces<false>(rows, at, pieces, phases);
}
