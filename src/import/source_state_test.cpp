// The state file reads back as it was written, whatever the names hold, and a damaged one
// reads as none.
#include "import/source_state.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/run_program.hpp"

namespace import {
namespace {

// The values sit at the edges of their types: a negative time and row id, the largest 64-bit
// check, and a caller with an empty name.
source_state sample() {
    source_state state;
    state.format = "mystic";
    state.release = "2.1.0";
    state.log = file_identity{2049, 77, 123456, 1798189827949108789};
    file_mark mark;
    // Written as "node%201%25%0A%01.log"; unescaped, its newline would split the line in two.
    mark.name = "node 1%\n\x01.log";
    mark.seen = file_identity{2049, 78, 900, -5};
    mark.read_to = 880;
    mark.resume_from = 700;
    mark.head_check = 18446744073709551615ULL;
    mark.tail_check = 1;
    mark.key_before_resume = 4000;
    state.files.push_back(mark);
    state.rows = row_mark{-3, 42};
    state.callers = {"Mary Jones", "Mr*X 100%", ""};
    return state;
}

// Compares only the first file's fields, so a must hold at least one file, and its rows must be
// set.
void expect_same(const source_state& a, const source_state& b) {
    EXPECT_EQ(a.format, b.format);
    EXPECT_EQ(a.release, b.release);
    EXPECT_EQ(a.log, b.log);
    ASSERT_EQ(a.files.size(), b.files.size());
    EXPECT_EQ(a.files[0].name, b.files[0].name);
    EXPECT_EQ(a.files[0].seen, b.files[0].seen);
    EXPECT_EQ(a.files[0].read_to, b.files[0].read_to);
    EXPECT_EQ(a.files[0].resume_from, b.files[0].resume_from);
    EXPECT_EQ(a.files[0].head_check, b.files[0].head_check);
    EXPECT_EQ(a.files[0].tail_check, b.files[0].tail_check);
    EXPECT_EQ(a.files[0].key_before_resume, b.files[0].key_before_resume);
    ASSERT_TRUE(b.rows);
    EXPECT_EQ(a.rows->id, b.rows->id);
    EXPECT_EQ(a.rows->check, b.rows->check);
    EXPECT_EQ(a.callers, b.callers);
}

TEST(SourceState, ReadsBackAsWritten) {
    const source_state state = sample();
    const std::string text = state_text(state);
    const auto back = parse_state(text);
    ASSERT_TRUE(back);
    expect_same(state, *back);
    // Writing the parsed state again must give the same bytes, which also covers the order of the
    // lines.
    EXPECT_EQ(state_text(*back), text);
}

TEST(SourceState, ADamagedStateReadsAsNone) {
    const std::string text = state_text(sample());
    const std::string damaged[] = {
        "",
        text.substr(0, text.size() - 1),
        text.substr(0, text.size() / 2),
        [&text] {
            // One changed byte always changes the check, since each of its steps maps different
            // values to different ones.
            std::string first_changed = text;
            first_changed.front() = 'X';
            return first_changed;
        }(),
        text + "file extra\n",
        // A line the check covers but no reader knows, with a check that fits it.
        [] {
            // The check fits and the first three lines are accepted, so it is take_line's refusal
            // of "weather" that is tested here.
            std::string body = "xferbar-import state 2\nformat wwiv\nlog none\nweather fine\n";
            return body + "check " + std::to_string(check_of(body)) + "\n";
        }(),
    };
    for (const std::string& text_of : damaged) {
        EXPECT_FALSE(parse_state(text_of)) << text_of;
    }
}

TEST(SourceState, OnlyTheStateOfThisFormatReleaseAndLogIsUsed) {
    const test_support::temp_dir dir;
    const source_state state = sample();
    dir.write_file("state", state_text(state));
    const auto file = dir.path() / "state";
    // This load must succeed first: each of the next four changes one argument from it, so a
    // refusal there can be put down to that argument alone.
    EXPECT_TRUE(load_state(file, "mystic", "2.1.0", state.log));
    EXPECT_FALSE(load_state(file, "wwiv", "2.1.0", state.log));
    EXPECT_FALSE(load_state(file, "mystic", "2.2.0", state.log));
    file_identity changed = *state.log;
    // One byte more, 123457 instead of 123456, stands for a log written to since the state was
    // saved.
    changed.size += 1;
    EXPECT_FALSE(load_state(file, "mystic", "2.1.0", changed));
    EXPECT_FALSE(load_state(file, "mystic", "2.1.0", std::nullopt));
    // A file that cannot be opened gives no state rather than an error.
    EXPECT_FALSE(load_state(dir.path() / "missing", "mystic", "2.1.0", state.log));
}

}  // namespace
}  // namespace import
