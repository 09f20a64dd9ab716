// Reading a log directory after the marks of the last run: a file read on gives the
// session where the last run stopped again, and the part before it too when a new transfer
// may share its minute with one there; a line longer than a mebibyte is one unreadable
// line; a file that vanishes between the listing and its reading is skipped with a line for
// the sysop.
#include "import/source_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "import/readers/mystic_log.hpp"
#include "import/readers/wwiv_log.hpp"
#include "support/run_program.hpp"

namespace import {
namespace {

// Keeps each transfer's file, and the number of the source file when it is not the first.
class recording_sink : public transfer_sink {
  public:
    void take(const transfer& found, std::uint32_t from) override {
        taken.push_back(found.file + (from != 0 ? " from " + std::to_string(from) : ""));
    }
    std::vector<std::string> taken;
};

bool any_log(std::string_view name) {
    return has_log_suffix(name);
}

constexpr text_logs node_logs{any_log, nullptr, mystic_node_reader, ""};

struct reading {
    std::vector<std::string> taken;
    std::vector<file_mark> marks;
    std::vector<std::string> said;
    std::size_t unreadable = 0;
};

reading read_dir(const std::filesystem::path& dir, const std::vector<file_mark>& before,
                 const text_logs& logs = node_logs) {
    recording_sink sink;
    source_read found;
    found.send_to(&sink);
    reading r;
    r.marks = read_new_lines(dir, logs, before, found,
                             [&](std::string_view line) { r.said.emplace_back(line); });
    r.taken = sink.taken;
    r.unreadable = found.unreadable_count();
    return r;
}

void append(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::app) << text;
}

TEST(SourceFiles, ReadsOnFromTheSessionWhereTheLastRunStopped) {
    const test_support::temp_dir dir;
    const auto node = dir.path() / "node1.log";
    append(node, "Dec 01 2025 01:00 Ann logged in\nDec 01 2025 01:01 Downloaded: A\n");
    append(node, "Dec 01 2025 01:02 Downloaded: B");  // no LF yet
    const reading first = read_dir(dir.path(), {});
    EXPECT_EQ(first.taken, (std::vector<std::string>{"A", "B"}));
    append(node, "2.ZIP\nDec 01 2025 01:03 Downloaded: C\n");
    const reading second = read_dir(dir.path(), first.marks);
    EXPECT_EQ(second.taken, (std::vector<std::string>{"A", "B2.ZIP", "C"}));
    EXPECT_EQ(read_dir(dir.path(), second.marks).taken, std::vector<std::string>{});

    // New sessions: the one where the last run stopped is read again with them; so is the
    // part before it, when a new transfer may share its minute with one there.
    append(node, "Dec 01 2025 01:03 Cy logged in\nDec 01 2025 01:03 Downloaded: C\n");
    const reading third = read_dir(dir.path(), second.marks);
    EXPECT_EQ(third.taken, (std::vector<std::string>{"A", "B2.ZIP", "C", "C"}));
    append(node, "Dec 01 2025 01:05 Di logged in\nDec 01 2025 01:05 Downloaded: E\n");
    const reading fourth = read_dir(dir.path(), third.marks);
    EXPECT_EQ(fourth.taken, (std::vector<std::string>{"C", "E"}));
    append(node, "Dec 01 2025 01:05 Ed logged in\nDec 01 2025 01:05 Downloaded: E2\n");
    const reading fifth = read_dir(dir.path(), fourth.marks);
    EXPECT_EQ(fifth.taken, (std::vector<std::string>{"E", "E2"}));
    append(node, "Dec 01 2025 01:03 Fay logged in\nDec 01 2025 01:03 Downloaded: F\n");
    EXPECT_EQ(read_dir(dir.path(), fifth.marks).taken,
              (std::vector<std::string>{"E2", "F", "A", "B2.ZIP", "C", "C", "E"}));

    // Changed before where the last run stopped: all of it again.
    std::filesystem::remove(node);
    append(node,
           "Dec 01 2025 01:00 Bob logged in\nDec 01 2025 01:01 Downloaded: A\n"
           "Dec 01 2025 01:02 Downloaded: B2.ZIP\nDec 01 2025 01:03 Downloaded: C\n"
           "Dec 01 2025 01:04 Downloaded: D\n");
    append(dir.path() / "node2.log", "Dec 01 2025 01:00 Bob logged in\n");
    EXPECT_EQ(read_dir(dir.path(), second.marks).taken,
              (std::vector<std::string>{"A", "B2.ZIP", "C", "D"}));
    EXPECT_TRUE(second.said.empty());
}

// However long, a line is one line: the part past the reader's mebibyte is not a line of
// its own, and the line is no transfer, whatever it ends with.
TEST(SourceFiles, ALineLongerThanAMebibyteIsOneUnreadableLine) {
    const test_support::temp_dir dir;
    const auto node = dir.path() / "node1.log";
    const std::string words = "Dec 01 2025 01:01 Downloaded: ";
    constexpr std::size_t mebibyte = std::size_t{1} << 20U;
    const struct {
        std::string line;
        std::vector<std::string> taken;
        std::size_t unreadable;
    } cases[] = {
        {words + std::string(mebibyte - words.size(), 'x') + "\r",
         {std::string(mebibyte - words.size(), 'x'), "NEXT"},
         0},
        {std::string(mebibyte - 3, 'x') + words + "LONG\r", {"NEXT"}, 1},
        {words + std::string(mebibyte, 'x'), {"NEXT"}, 1},
        {std::string(3 * mebibyte + 5, 'x') + words + "LONG", {"NEXT"}, 1},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(node);
        append(node, "Dec 01 2025 01:00 Ann logged in\n" + c.line + "\n" + words + "NEXT\n");
        const reading r = read_dir(dir.path(), {});
        EXPECT_EQ(r.taken, c.taken) << c.line.size();
        EXPECT_EQ(r.unreadable, c.unreadable) << c.line.size();
    }
}

// A reader whose first line removes the other log, as a BBS rotating it would.
class rotating_reader {
  public:
    rotating_reader(std::optional<civil_date>, source_read&) {}
    void line(std::string_view text) {
        if (!text.empty()) {
            std::filesystem::remove(std::filesystem::path(std::string(text)));
        }
    }
};

std::unique_ptr<line_reader> rotating(std::optional<civil_date> day, source_read& found) {
    return std::make_unique<line_reader_of<rotating_reader>>(day, found);
}

// WWIV 5.0/5.1's local sysop session names its caller only at its end: a run that stopped
// inside it gives its transfers when a later run reads the end.
TEST(SourceFiles, ASessionWhoseCallerOnlyItsEndNamesIsGivenWhenTheEndArrives) {
    constexpr text_logs wwiv_logs{is_daily_log_name, date_of_yymmdd, wwiv_day_reader, ""};
    const test_support::temp_dir dir;
    const auto day = dir.path() / "251201.log";
    append(day,
           "1: Mary Jones #5 01:04:52 12/01/2025   Telnet\nRead: 0   Time on: 1\n"
           "   Downloaded \"S1.ZIP\"\n");
    const reading first = read_dir(dir.path(), {}, wwiv_logs);
    EXPECT_EQ(first.taken, std::vector<std::string>{});
    append(day, "   Downloaded \"S2.ZIP\"\nRead: 0   Time on: 3\n");
    const reading second = read_dir(dir.path(), first.marks, wwiv_logs);
    EXPECT_EQ(second.taken, (std::vector<std::string>{"S1.ZIP", "S2.ZIP"}));
    EXPECT_EQ(read_dir(dir.path(), second.marks, wwiv_logs).taken, std::vector<std::string>{});
}

TEST(SourceFiles, AFileThatVanishesBeforeItIsReadIsSkipped) {
    const test_support::temp_dir dir;
    const auto second = dir.path() / "b.log";
    append(dir.path() / "a.log", second.string() + "\n");
    append(second, "x\n");
    const reading r = read_dir(dir.path(), {}, text_logs{any_log, nullptr, rotating, ""});
    EXPECT_EQ(r.said, std::vector<std::string>{second.string() +
                                               " vanished before it could be read: skipped"});
    ASSERT_EQ(r.marks.size(), 1U);
    EXPECT_EQ(r.marks[0].name, "a.log");
}

}  // namespace
}  // namespace import
