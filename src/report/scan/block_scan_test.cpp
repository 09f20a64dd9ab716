/*
 * Holds the block scan to the piece-by-piece scan: both read the same log for the same user name,
 * and their activities, written out as text, must be equal. No expected counts are written down,
 * so a case needs only a log and a name. Hand-made logs aim at single edge cases, random and built
 * ones mix them, and a large one crosses many blocks. The read size and chunk move the block ends
 * about, which must not change the result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "report/scan/log_scan.hpp"
#include "report/scan/scan_choices.hpp"
#include "support/every_kernel.hpp"
#include "support/log_generators.hpp"
#include "support/memory_source.hpp"

namespace {

using namespace std::string_literals;
using test_support::built_against_the_log;
using test_support::built_case;
using test_support::random_log;
using test_support::repeated;

// Puts the six counts and both dates into one string, so that a failed comparison shows both
// activities whole. A field left out here would go uncompared in the tests below.
std::string describe(const report::activity& a) {
    return std::to_string(a.total) + " " + std::to_string(a.uploaded) + " " +
           std::to_string(a.downloaded) + " " + std::to_string(a.user_total) + " " +
           std::to_string(a.user_uploaded) + " " + std::to_string(a.user_downloaded) + " [" +
           std::string(a.start_date.data(), a.start_date.size()) + "] [" +
           std::string(a.end_date.data(), a.end_date.size()) + "]";
}

// The block scan with this test's kernel against the piece-by-piece scan.
class BlockScan : public test_support::every_kernel {
  protected:
    // Scans `log` reading `read_size` bytes at a time from a source that hands it over
    // `chunk` bytes at a time, and expects what the piece-by-piece scan finds.
    void expect_same_as_pieces(const std::string& log, std::string_view user, std::size_t read_size,
                               std::size_t chunk) const {
        // The reference scan takes neither the read size nor the chunk, so its result depends on
        // the log and the name alone.
        test_support::memory_source pieces(log);
        const report::activity want = report::scan_by_pieces(pieces, user);
        // A failed ASSERT leaves only this helper, so the callers' loops go on to their next case.
        ASSERT_EQ(describe(scan(log, user, read_size, chunk)), describe(want))
            << "read size " << read_size << ", chunk " << chunk << ", user \"" << user << "\"";
    }
};

// The parameter is a kernel's name: each TEST_P below runs once for each name kernel_names()
// gives, so a kernel added there is tested with no change here.
INSTANTIATE_TEST_SUITE_P(Kernel, BlockScan, ::testing::ValuesIn(report::kernel_names()),
                         test_support::kernel_test_name);

// 15 characters and 63 more make 78, one short of a 79-character piece; the cases drop a character
// or add one or two to land on either side of that length.
const std::string line78 = "930701 Bob D/L " + std::string(63, 'x');

struct adversarial_case {
    const char* name;
    std::string log;
    std::string user;
};

// Literals with the `s` suffix keep the bytes after a NUL, which a plain literal turned into a
// string would lose. Some literals are split right after an escape because digits that follow
// would join it: "\x1A" before "02" would be read as one longer hex number, and "\0" before "01"
// as one octal number.
const adversarial_case adversarial_cases[] = {
    {"typical lines", "930701 Bob U/L a.zip\r\n930702 Al D/L b.zip\r\n930703 Bob D/L c\r\n", "Bob"},
    {"U/L across the end of a long line's first piece",
     std::string(77, 'x') + "U/L\r\n" + std::string(76, 'y') + "U/L\r\n", ""},
    {"the name across a piece boundary", std::string(75, 'x') + "Bob Smith\r\n", "Bob Smith"},
    {"the name right at the end of a 79-character piece",
     std::string(70, 'x') + "Bob Smith" + "tail\r\n", "Bob Smith"},
    {"lines of 77 to 81 characters with and without CR",
     line78.substr(1) + "\r\n" + line78 + "\r\n" + line78 + "y\r\n" + line78 + "yz\r\n" +
         line78.substr(1) + "\n" + line78 + "\n" + line78 + "y\n" + line78 + "yz\n",
     "Bob"},
    {"a CR just before a piece's end",
     std::string(78, 'x') + "\r\n" + std::string(78, 'x') + "\rz\r\n", "x\r"},
    {"lone CRs and CR CR LF", "930701 Bob\rU/L\r\r\n\r\r\r930702 U/L Bob\r", "Bob"},
    {"Ctrl-Z in a line",
     "930701 Bob U/L\r\n9307\x1A"
     "02 Bob U/L\r\n",
     "Bob"},
    {"Ctrl-Z between CR and LF", "930701 Bob U/L\r\x1A\n930702 Bob U/L\r\n", "Bob"},
    {"Ctrl-Z first",
     "\x1A"
     "930701 Bob U/L\r\n",
     ""},
    {"NULs everywhere",
     "9307\0"
     "01 Bob U/L\r\n\0\0\0\r\n930702 U/\0L Bob\r\n\0"s,
     "Bob"},
    {"a NUL just before the name", "930701 \0Bob U/L\r\n930702 Bob\0U/L\r\n"s, "Bob"},
    {"a run of NULs longer than a piece", "930701 a\r\n" + std::string(500, '\0') + "\r\n", ""},
    {"a run of CRs longer than a piece", "930701 a\r\n" + std::string(500, '\r') + "\n", "\r"},
    {"short pieces at the end", "930731 Al U/L\r\n93\r\n\r\n", "Al"},
    {"a run that ends in short lines of every length",
     "930701 Bob U/L\r\nabc\r\nab\n\r\nabcd\r\na\r\r\n\r\nab\r\n\n", "Bob"},
    {"thousands of empty lines", "930701 Bob\r\n" + std::string(5000, '\n') + "x\r\n\r\n", ""},
    {"short pieces after a long line", std::string(200, 'z') + "\r\nab\r\n", "z"},
    {"a last line without newline, shorter than the date", "930701 Bob U/L\r\n93", "Bob"},
    {"a last piece of exactly 79 characters", std::string(158, 'q'), "q"},
    {"only newlines", "\n\r\n\n\r\n", ""},
    {"a name ending in a newline", "930701 Bob\r\n930702 Bob U/L\n930703 Bob x\r\n", "Bob\n"},
    {"a name that is only a newline", "930701 Bob\r\n\0\r\n"s + std::string(90, 'b') + "\n", "\n"},
    {"a name with a newline inside", "930701 Bob\r\nSmith\r\n", "Bob\nSmith"},
    {"a name ending in CR", "930701 Bob\r\r\n930702 Bob\r\n930703 Bob\rx\r\n", "Bob\r"},
    {"a name ending in CR at the end of the log, where an earlier block held a newline",
     "\n\n\n\n\r\r\r", "\r\r\r"},
    {"a name longer than a piece", std::string(100, 'n') + "\r\n", std::string(80, 'n')},
    {"a name as long as a piece", std::string(100, 'n') + "\r\n", std::string(79, 'n')},
    {"a name that looks like the log everywhere",
     std::string(64, 'a') + "\r\n" + std::string(70, 'a') + "b" + std::string(5, 'a') + "\r\n",
     "aaaaabaaaaa"},
    {"the name is the marker", "930701 U/L\r\nU/LU/L\r\n", "U/L"},
    {"a one-character name", "930701 x\r\nabc\r\n", "x"},
    {"a name of one letter on lines of that letter",
     repeated(std::string(70, 'a') + "\r\n", 5) + std::string(38, 'a') + "\r\n" +
         std::string(200, 'a') + "\r\n",
     std::string(39, 'a')},
    {"a name of one letter on one long line", std::string(500, 'a'), std::string(39, 'a')},
    {"a name with a short repeat on lines that repeat it",
     repeated(repeated("ab", 35) + "\r\n", 3) + repeated("ba", 100) + "\r\n",
     repeated("ab", 19) + "a"},
    {"a name with a short repeat broken near its end",
     repeated(repeated("ab", 30) + "\r\n", 2) + repeated("ab", 9) + "b" + repeated("ab", 20),
     repeated("ab", 10)},
    {"a name with a repeat of eight", repeated("abcdefgh", 40) + "\r\n" + repeated("abcdefgh", 2),
     repeated("abcdefgh", 3)},
    {"a name with a repeat of nine", repeated("abcdefghi", 40) + "\r\n" + repeated("abcdefghi", 2),
     repeated("abcdefghi", 2) + "abc"},
    {"a long name that the log resembles everywhere",
     repeated(std::string(70, 'a') + "\r\n", 3) + std::string(30, 'a') + "b\r\n" +
         std::string(60, 'a') + "ba\r\n",
     std::string(30, 'a') + "b"},
    {"a name of CRs on lines of CRs",
     std::string(30, '\r') + "\n" + std::string(21, '\r') + "\n" + std::string(20, '\r') + "x\n" +
         std::string(200, '\r') + "\n",
     std::string(20, '\r')},
    {"a long name ending in CR",
     std::string(20, 'x') + "\r\n" + std::string(20, 'x') + "\r\r\n" + std::string(20, 'x') +
         "\rz\r\n" + std::string(20, 'x') + "\r",
     std::string(20, 'x') + "\r"},
    {"a name as long as a piece on a line of that length", std::string(79, 'q') + "\r\n",
     std::string(79, 'q')},
    {"U/L and the name at every place near the ends of a long line's pieces",
     [] {
         // Piece i holds "U/L" from place 69 + i on, piece 11 + i the name from 70 + i on.
         std::string line(24 * 79, '.');
         // "U/L" still fits its piece at i = 7, on places 76 to 78; at 8 and 9 it is cut by the
         // piece's end, and at 10 it lies whole at the start of the next piece. The name runs one
         // place ahead: it fits up to i = 6, is cut at 7 and 8, and lies in the next piece at 9
         // and 10.
         for (std::size_t i = 0; i < 11; ++i) {
             line.replace(79 * i + 69 + i, 3, "U/L");
             line.replace(79 * (11 + i) + 70 + i, 3, "Bob");
         }
         // The line is exactly 24 pieces long. The first copy's line end follows a full piece and
         // so is counted as an empty piece of its own; the second copy ends with the log instead.
         return line + "\r\n" + line;
     }(),
     "Bob"},
    {"a one-character name at the last place of a long line's pieces",
     [] {
         // Piece 3 holds the name and ends with it, and piece 4 holds it too.
         std::string line(8 * 79, '.');
         for (const std::size_t place :
              {78, 79 + 5, 3 * 79 + 20, 3 * 79 + 78, 4 * 79 + 10, 6 * 79 + 78}) {
             line[place] = 'x';
         }
         // Pieces 0, 1, 3, 4 and 6 of each copy hold the name, and piece 3 counts once though it
         // holds it twice. The "y" leaves a last piece of one character after eight whole ones.
         return line + "\r\n" + line + "y";
     }(),
     "x"},
};

TEST_P(BlockScan, AdversarialLogsMatchThePieceByPieceScan) {
    for (const adversarial_case& c : adversarial_cases) {
        SCOPED_TRACE(c.name);
        // The smallest sizes put a block end at nearly every byte, and 79, 80 and 81 lie around a
        // piece's length and the one byte after it that shows whether the line goes on.
        for (const std::size_t read_size : {1, 2, 3, 5, 64, 79, 80, 81, 127, 128, 200, 4096}) {
            // The last chunk is larger than any of these logs, so there the read size alone limits
            // a read; with the smaller ones the source may give less than was asked for.
            for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
                expect_same_as_pieces(c.log, c.user, read_size, chunk);
            }
        }
        expect_same_as_pieces(c.log, c.user, report::log_read_size, 1 << 20);
    }
}

TEST_P(BlockScan, RandomLogsMatchThePieceByPieceScan) {
    std::mt19937 random(20261222);
    // "Bob \r" can match only where no LF follows its CR, since the CR of a CR LF is left out of
    // the piece. "ob\n" is compared at line ends rather than marked, and "0U/L" has the upload
    // marker inside the name.
    const std::string users[] = {"Bob", "", "B", "Bob \r", "U/L", "ob\n", "\r", "0U/L"};
    for (int round = 0; round < 3000; ++round) {
        const std::string log = random_log(random);
        // The log, name, read size and chunk are drawn from one generator, so a draw added or
        // moved changes every round after it.
        const std::string& user = users[random() % std::size(users)];
        const std::size_t read_size = 1 + random() % 300;
        const std::size_t chunk = random() % 2 ? 1 + random() % 100 : std::size_t{1} << 20;
        SCOPED_TRACE("round " + std::to_string(round));
        expect_same_as_pieces(log, user, read_size, chunk);
    }
}

TEST_P(BlockScan, NamesBuiltAgainstTheLogMatchThePieceByPieceScan) {
    std::mt19937 random(79);
    for (int round = 0; round < 2000; ++round) {
        const built_case c = built_against_the_log(random);
        // Half the rounds cut the log into reads of 1 to 300 bytes; the others use the scanner's
        // default read size.
        const std::size_t read_size = random() % 2 ? 1 + random() % 300 : report::log_read_size;
        SCOPED_TRACE("round " + std::to_string(round));
        // Here `name` is the user name to look for, not a label as in adversarial_case.
        expect_same_as_pieces(c.log, c.name, read_size, std::size_t{1} << 20);
    }
}

TEST_P(BlockScan, LargeLogAcrossManyBlocks) {
    std::string log;
    std::mt19937 random(7);
    for (int i = 0; i < 30000; ++i) {
        // A line has 31 characters before the filler and 31 to 80 with it, so most are ordinary,
        // 79 fills a piece exactly and 80 runs one character into a second.
        log += "9312" + std::to_string(10 + i % 20) + " 10:00:00 " +
               (random() % 20 == 0 ? "John Smith" : "Mary Jones") +
               (random() % 4 == 0 ? " U/L " : " D/L ") + std::string(random() % 50, 'f') + "\r\n";
        // Breaks the ordinary lines six times: 1000 characters make 12 whole pieces and a rest of
        // 52, and a line holding only a NUL follows.
        if (i % 5000 == 0) {
            log += std::string(1000, 'L') + "\r\n\0\r\n"s;
        }
    }
    expect_same_as_pieces(log, "John Smith", report::log_read_size, 1 << 20);
    // With at least 33 bytes a line the log passes 990,000 bytes, so this read size takes at least
    // 990 fills, with the counts and dates kept across all of them.
    expect_same_as_pieces(log, "John Smith", 1000, 1 << 20);
}

}  // namespace
