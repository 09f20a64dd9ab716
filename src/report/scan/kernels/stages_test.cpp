// The kernels' stages one at a time, compiled here over the plain-code vector type in a
// namespace of this test's own; kernel_test.cpp checks each kernel's whole marking.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kernels/tested_kernel.hpp"
#include "support/log_generators.hpp"

namespace {

using namespace report::tested_kernel;
using report::bit_word;
using report::word_bits;

constexpr bit_word bit(int place) {
    return bit_word{1} << place;
}

// `text` at the start of a buffer as long as a block's, zeros after it.
struct block {
    explicit block(std::string_view text) : bytes(report::max_block + report::mark_room, '\0') {
        text.copy(bytes.data(), text.size());
        length = text.size();
    }
    const char* at(std::size_t word) const { return bytes.data() + word * word_bits; }

    std::vector<char> bytes;
    std::size_t length;
};

TEST(Scanners, ByteAndUploadScannersMarkTheirBytes) {
    // "U/L" at 0 and 61, across the word's end; a broken one at 20.
    std::string text(70, '.');
    text.replace(0, 3, "U/L");
    text.replace(20, 3, "U/x");
    text.replace(61, 3, "U/L");
    text[5] = '\n';
    text[60] = '\n';
    text[66] = '\n';
    const block b(text);
    EXPECT_EQ(byte_scanner('\n').word(b.at(0)), bit(5) | bit(60));
    EXPECT_EQ(byte_scanner('\n').word(b.at(1)), bit(2));
    EXPECT_EQ(upload_scanner().word(b.at(0)), bit(0) | bit(61));
    end_mark_scanner end_marks;
    end_marks.word(b.at(0));
    EXPECT_FALSE(end_marks.seen());
    end_marks.word(block("ab\x1A").at(0));
    EXPECT_TRUE(end_marks.seen());
}

TEST(Scanners, CandidatesAreNarrowedToTheStarts) {
    const block b("Bob Bxb Bobby Bo\nb");
    EXPECT_EQ(candidate_scanner("Bob").word(b.at(0)), bit(0) | bit(4) | bit(8));
    const report::name_search search("Bob");
    EXPECT_EQ(name_scanner(search).starts(b.at(0), bit(0) | bit(4) | bit(8), b.length),
              bit(0) | bit(8));
}

TEST(Scanners, ANameEndingInCrDoesNotStartBeforeALineEnd) {
    const block b("ab\r\nab\rx");
    const report::name_search search("ab\r");
    EXPECT_EQ(name_scanner(search).starts(b.at(0), bit(0) | bit(4), b.length), bit(4));
}

TEST(Scanners, RepeatRunsKeepTheCandidatesThatGoOnRepeating) {
    // "aaaa" has a repeat of 1: from each start the next three bytes equal the byte after them.
    const block b("aaaaa.aaa.aaaa");
    const report::name_search search("aaaa");
    repeat_runs runs(search);
    runs.keep(0, runs.word(b.at(0)));
    runs.finish(b.bytes.data(), 1);
    EXPECT_EQ(runs.repeating(0) & 0x3FFF, bit(0) | bit(1) | bit(10));
}

TEST(Counting, MarkedSegmentsFindTheSegmentsWithAMark) {
    marked_segments segments;
    // Segments end at 10, 20 and 40; marks at 5 and 30.
    EXPECT_EQ(segments.next(bit(10) | bit(20) | bit(40), bit(5) | bit(30)), bit(10) | bit(40));
    EXPECT_FALSE(segments.carrying());
    // A mark in a word without an end is carried to the next word's first end.
    EXPECT_EQ(segments.next(bit(10), bit(50)), 0u);
    EXPECT_TRUE(segments.carrying());
    EXPECT_EQ(segments.next(0, 0), 0u);
    EXPECT_EQ(segments.next(bit(3) | bit(9), 0), bit(3));
    EXPECT_FALSE(segments.carrying());
}

// The rows the tested kernel marks for `b`, looking for `name`.
std::unique_ptr<report::mark_rows> marked(const block& b, std::string_view name) {
    auto rows = std::make_unique<report::mark_rows>();
    const report::name_search search(name);
    EXPECT_EQ(block_marker(search).mark(b.bytes.data(), b.length, *rows, 0), b.length);
    return rows;
}

TEST(Counting, ARunOfOrdinaryLinesEndsBeforeALongLine) {
    const std::string lines = "930701 Bob U/L a\r\n930702 Al D/L b\r\n930703 Bob D/L\n";
    const block b(lines + std::string(100, 'x') + "\r\n");
    const ordinary_run run = count_ordinary_run(*marked(b, "Bob"), 0, b.length, true);
    EXPECT_EQ(run.end, lines.size());
    EXPECT_EQ(run.counts.pieces, 3);
    EXPECT_EQ(run.counts.uploads, 1);
    EXPECT_EQ(run.counts.user_pieces, 2);
    EXPECT_EQ(run.counts.user_uploads, 1);
}

TEST(Counting, ALongLinesWholePieces) {
    // Three pieces: "U/L" in the second, the name across the second's end, and in the third.
    std::string line(3 * 79, '.');
    line.replace(100, 3, "U/L");
    line.replace(157, 3, "Bob");
    line.replace(200, 3, "Bob");
    const block b(line + "\r\n");
    const report::piece_phases phases(3);
    const report::piece_counts counts = count_long_pieces(*marked(b, "Bob"), 0, 3, phases, true);
    EXPECT_EQ(counts.pieces, 3);
    EXPECT_EQ(counts.uploads, 1);
    EXPECT_EQ(counts.user_pieces, 1);
    EXPECT_EQ(counts.user_uploads, 0);
}

// What spoils a run of ordinary lines, put into a block at the start of a line.
enum class spoiler { none, nul, end_mark, long_line };

// The run marker on blocks of typical lines, the user's among them, with one thing that ends
// their run put anywhere, for names it finds in its pass, after it, or not at all.
TEST(Counting, TheRunMarkerCountsTheRunAsTheMarksDo) {
    std::mt19937 random(20261225);
    for (const std::string_view name : {"", "J", "Jo", "John Smith", "aaaa"}) {
        const report::name_search search(name);
        for (int round = 0; round < 200; ++round) {
            std::string text;
            while (text.size() < 2000 + random() % 200) {
                text += test_support::typical_line(random, round);
            }
            const auto spoilt = static_cast<spoiler>(random() % 4);
            const std::size_t spoilt_line = text.rfind('\n', random() % text.size()) + 1;
            const std::size_t spoilt_at = spoilt_line + random() % 60;
            if (spoilt == spoiler::nul || spoilt == spoiler::end_mark) {
                text[spoilt_at] = spoilt == spoiler::nul ? '\0' : '\x1A';
            } else if (spoilt == spoiler::long_line) {
                text.insert(spoilt_line, std::string(79, 'x'));
            }
            const block b(text);
            const std::size_t whole_words = b.length / word_bits;
            auto rows = std::make_unique<report::mark_rows>();
            const ordinary_run run = run_marker(search).count(b.bytes.data(), b.length, *rows);
            SCOPED_TRACE(testing::Message() << "name '" << name << "', round " << round);

            if (name == "aaaa") {
                // Its starts are settled only once the whole block is marked.
                EXPECT_EQ(run.end, 0u);
                continue;
            }
            // The line ends of the run's words, and the counts of its lines, are the marks'.
            auto marks = std::make_unique<report::mark_rows>();
            block_marker(search).mark(b.bytes.data(), b.length, *marks, 0);
            for (std::size_t w = 0; w < run.end / word_bits; ++w) {
                ASSERT_EQ(rows->line_end[w], marks->line_end[w]) << "word " << w;
            }
            const ordinary_run counted = count_ordinary_run(*marks, 0, run.end, !name.empty());
            EXPECT_EQ(run.counts.pieces, counted.counts.pieces);
            EXPECT_EQ(run.counts.uploads, counted.counts.uploads);
            EXPECT_EQ(run.counts.user_pieces, counted.counts.user_pieces);
            EXPECT_EQ(run.counts.user_uploads, counted.counts.user_uploads);
            if (run.end > 0) {
                EXPECT_EQ(b.bytes[run.end - 1], '\n');
            }

            // It goes as far as the marks' run does in the whole words, up to a long line, and
            // up to the word of a NUL or an end-of-file mark.
            const std::size_t plain_end =
                count_ordinary_run(*marks, 0, whole_words * word_bits, !name.empty()).end;
            if (spoilt == spoiler::none) {
                EXPECT_EQ(run.end, plain_end);
            } else if (spoilt == spoiler::long_line) {
                EXPECT_EQ(run.end, std::min(spoilt_line, plain_end));
            } else {
                EXPECT_LE(run.end, spoilt_line);
                EXPECT_GT(run.end + word_bits + report::longest_ordinary, spoilt_line);
            }
        }
    }
}

}  // namespace
