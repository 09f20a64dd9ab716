#include "piece_phases.hpp"

#include <gtest/gtest.h>

namespace {

using report::bit_word;

constexpr bit_word bit(int place) {
    return bit_word{1} << place;
}

TEST(PiecePhases, EndsAndCutsOfALongLinesPiecesWithinAWord) {
    // A name of 5 characters does not fit from a piece's last 4 places.
    const report::piece_phases phases(5);
    // A word from a piece's start holds none of its ends.
    EXPECT_EQ(phases.at(0).last_bytes, 0u);
    EXPECT_EQ(phases.at(0).upload_cut, 0u);
    // 15 bytes into a piece: its last byte is the word's last.
    EXPECT_EQ(phases.at(15).last_bytes, bit(63));
    EXPECT_EQ(phases.at(15).upload_cut, bit(62) | bit(63));
    EXPECT_EQ(phases.at(15).name_cut, bit(60) | bit(61) | bit(62) | bit(63));
    // 78 bytes into a piece: its last byte first, then the next piece's first 63.
    EXPECT_EQ(phases.at(78).last_bytes, bit(0));
    EXPECT_EQ(phases.at(78).upload_cut, bit(0));
}

TEST(PiecePhases, AOneCharacterNameFitsEverywhere) {
    const report::piece_phases phases(1);
    for (std::size_t phase = 0; phase < report::piece_chars; ++phase) {
        EXPECT_EQ(phases.at(phase).name_cut, 0u) << phase;
    }
}

}  // namespace
