/*
 * Writes drop files to a temporary directory, reads them back by path and compares the values or
 * the problem text. The tables cover the three kinds, with short, long and odd files, and the name
 * given to a file matters as much as its bytes because it decides the kind. Two endless sources
 * check that reading stops by itself. The last test checks that the layout given to doors uses the
 * same line numbers and wording as the problems.
 */
#include <xferbar/door/drop_file.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

using xferbar::door::comm_type;
using xferbar::door::drop_file_kind;
using xferbar::door::read_drop_file;

// The last line gets its ending too, so bytes appended to the result start a new line.
std::string lines_of(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

// Builds `count` empty lines and fills in some of them by their number in the file, counted from
// 1. A number must lie from 1 to `count`, as nothing checks it before the vector is indexed.
std::vector<std::string> door_sys(std::size_t count,
                                  const std::vector<std::pair<std::size_t, std::string>>& set) {
    std::vector<std::string> lines(count, "");
    for (const auto& [number, text] : set) {
        lines[number - 1] = text;
    }
    return lines;
}

// The examples fill this by position, so a change in the order of the fields has to be made in
// their lists as well. An empty optional expects the value to be unset, which is not the same as
// false or 0.
struct expected_file {
    drop_file_kind kind;
    std::string alias;
    std::string real_name;
    bool alias_is_real_name;
    std::string bbs_name;
    std::optional<int> node;
    std::optional<bool> ansi;
    std::optional<int> minutes_left;
    std::optional<comm_type> comm;
    std::optional<int> comm_handle;
};

TEST(DoorDropFile, EachKindFillsWhatItHolds) {
    struct example {
        const char* what;
        std::string name;
        std::string bytes;
        expected_file expected;
    };
    const std::vector<std::string> door32 = {
        "2",           "7",   "38400", "Cool BBS  ", "17", "John Smith  ",
        "cool_dude  ", "100", "45",    "1",          "3"};
    const example examples[] = {
        {"DOOR32.SYS on a socket, names without trailing spaces",
         "DOOR32.SYS",
         lines_of(door32, "\r\n"),
         {drop_file_kind::door32_sys, "cool_dude", "John Smith", false, "Cool BBS", 3, true, 45,
          comm_type::telnet, 7}},
        {"DOOR32.SYS as ENiGMA writes it for a door on a pty: telnet, handle -1",
         "door32.sys",
         lines_of({"2", "-1", "0", "E", "1", "Sam", "Sam", "10", "546", "0", "2"}, "\n"),
         {drop_file_kind::door32_sys, "Sam", "Sam", false, "E", 2, false, 546, comm_type::telnet,
          -1}},
        {"DOOR32.SYS from WWIV: comm type 0 beside its socket, line 9 in seconds",
         "door32.sys",
         lines_of({"0", "7", "0", "WWIV 5.9.0.4080", "1", "MARY JONES", "MARY JONES", "10", "1740",
                   "1", "2"},
                  "\n"),
         {drop_file_kind::door32_sys, "MARY JONES", "MARY JONES", false, "WWIV 5.9.0.4080", 2, true,
          29, comm_type::local, 7}},
        {"DOOR32.SYS from a BBS whose name only starts like WWIV's: minutes",
         "DOOR32.SYS",
         lines_of({"2", "7", "0", "WWIVNet Hub", "1", "M", "M", "10", "29", "1", "2"}, "\n"),
         {drop_file_kind::door32_sys, "M", "M", false, "WWIVNet Hub", 2, true, 29,
          comm_type::telnet, 7}},
        {"DOOR32.SYS with an empty alias: the real name stands in",
         "DOOR32.SYS",
         lines_of({"0", "-1", "0", "BBS", "1", "Mary Jones", "   ", "1", "5", "1", "1"}, "\n"),
         {drop_file_kind::door32_sys, "Mary Jones", "Mary Jones", true, "BBS", 1, true, 5,
          comm_type::local, -1}},
        {"DOOR32.SYS of seven lines, ended by Ctrl-Z, unknown comm type",
         "DOOR32.SYS",
         lines_of({"9", "x", "0", "BBS", "1", "", "Zed"}, "\r\n") + "\x1A" + "4\r\n",
         {drop_file_kind::door32_sys, "Zed", "", false, "BBS", std::nullopt, std::nullopt,
          std::nullopt, std::nullopt, std::nullopt}},
        {"DOOR.SYS of 52 lines",
         "DOOR.SYS",
         lines_of(door_sys(52, {{1, "COM0:"},
                                {4, "2"},
                                {10, "JOHN SMITH"},
                                {19, "30"},
                                {20, "GR"},
                                {36, "cool_dude"}}),
                  "\r\n"),
         {drop_file_kind::door_sys, "cool_dude", "JOHN SMITH", false, "", 2, true, 30,
          comm_type::local, std::nullopt}},
        {"DOOR.SYS of 31 lines: no alias",
         "door.sys",
         lines_of(door_sys(31, {{1, "COM1:"}, {4, "1"}, {10, "JOHN SMITH"}, {19, "x"}, {20, "NG"}}),
                  "\n"),
         {drop_file_kind::door_sys, "JOHN SMITH", "JOHN SMITH", true, "", 1, false, std::nullopt,
          comm_type::serial, std::nullopt}},
        {"DORINFO4.DEF: first and last name joined",
         "DORINFO4.DEF",
         lines_of({"COOL BBS", "SYS", "OP", "COM0", "38400 BAUD,N,8,1", "0", "JOHN  ", "SMITH  ",
                   "X", "1", "100", "60", "-1"},
                  "\r\n"),
         {drop_file_kind::dorinfo, "JOHN SMITH", "JOHN SMITH", true, "COOL BBS", 4, true, 60,
          comm_type::local, std::nullopt}},
        {"DORINFO.DEF: no node in its name",
         "dorinfo.def",
         lines_of({"BBS", "S", "O", "COM2", "0", "0", "JOHN", "", "X", "0"}, "\n"),
         {drop_file_kind::dorinfo, "JOHN", "JOHN", true, "BBS", std::nullopt, false, std::nullopt,
          comm_type::serial, std::nullopt}},
    };
    for (const example& e : examples) {
        // A fresh directory for each example keeps files apart that share a name, or differ in
        // letter case alone.
        const test_support::temp_dir dir;
        dir.write_file(e.name, e.bytes);
        const std::string path = (dir.path() / e.name).string();
        const xferbar::door::drop_file_reading reading = read_drop_file(path.c_str());
        // Stops the test at the first file that can't be read, since comparing the fields of a
        // failed reading would only add noise.
        ASSERT_TRUE(reading.ok()) << e.what << ": " << reading.problem;
        const xferbar::door::drop_file& file = reading.file;
        const expected_file& x = e.expected;
        EXPECT_EQ(file.kind, x.kind) << e.what;
        EXPECT_EQ(file.alias, x.alias) << e.what;
        EXPECT_EQ(file.real_name, x.real_name) << e.what;
        // Tells a substituted alias from one that equals the real name: both "Sam" lines give
        // false, and the blank alias of Mary Jones gives true.
        EXPECT_EQ(file.alias_is_real_name, x.alias_is_real_name) << e.what;
        EXPECT_EQ(file.bbs_name, x.bbs_name) << e.what;
        EXPECT_EQ(file.node, x.node) << e.what;
        EXPECT_EQ(file.ansi, x.ansi) << e.what;
        EXPECT_EQ(file.minutes_left, x.minutes_left) << e.what;
        EXPECT_EQ(file.comm, x.comm) << e.what;
        EXPECT_EQ(file.comm_handle, x.comm_handle) << e.what;
    }
}

TEST(DoorDropFile, AFileWithoutANameSaysWhy) {
    struct example {
        std::string name;
        std::string bytes;
        std::string problem;
    };
    const example examples[] = {
        {"CHAIN.TXT", "x\n", "it is not a DOOR32.SYS, DOOR.SYS or DORINFOn.DEF drop file"},
        {"DOOR32.SYS", lines_of({"0", "-1", "0", "BBS", "1"}, "\n"),
         "it has no line 7 (the caller's alias)"},
        {"DOOR32.SYS", lines_of({"0", "-1", "0", "BBS", "1", " ", "", "1"}, "\n"),
         "its lines 6 and 7 (the caller's real name and alias) are empty"},
        {"DOOR32.SYS", lines_of({"0", "-1", "0", "BBS", "1", "x", std::string(65, 'A')}, "\n"),
         "its line 7 (the caller's alias) has more than 64 bytes"},
        {"DOOR.SYS", lines_of(door_sys(9, {}), "\n"), "it has no line 10 (the caller's full name)"},
        {"DOOR.SYS", lines_of(door_sys(31, {}), "\n"),
         "its line 10 (the caller's full name) is empty"},
        {"DOOR.SYS", lines_of(door_sys(52, {}), "\n"),
         "its lines 10 and 36 (the caller's full name and alias) are empty"},
        {"DORINFO1.DEF", lines_of({"BBS", "S", "O", "COM0", "0", "0", "  ", "SMITH"}, "\n"),
         "its line 7 (the caller's first name) is empty"},
    };
    for (const example& e : examples) {
        const test_support::temp_dir dir;
        dir.write_file(e.name, e.bytes);
        const std::string path = (dir.path() / e.name).string();
        // The whole message is compared, so the path and the "Can't read" in front are checked
        // along with the cause.
        EXPECT_EQ(read_drop_file(path.c_str()).problem, "Can't read " + path + ": " + e.problem);
    }
}

// A drop file that never ends: read to a bound, not waited on.
TEST(DoorDropFile, AFileWithoutEndIsReadToABound) {
    const test_support::temp_dir dir;
    const std::filesystem::path zero_link = dir.path() / "DOOR32.SYS";
    std::filesystem::create_symlink("/dev/zero", zero_link);
    EXPECT_EQ(read_drop_file(zero_link.c_str()).problem,
              "Can't read " + zero_link.string() + ": it has no line 7 (the caller's alias)");

    const std::filesystem::path fifo = dir.path() / "DOOR.SYS";
    // A FIFO ends for its reader when the last writer closes it. This one stays open during the
    // reading, so the end has to come from the time limit.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Read and write: the test itself stays the writer that never closes.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    // The 31 lines make 74 bytes, two for each line ending plus 12 of text. That fits in the FIFO,
    // so one write puts them there before the reading begins.
    const std::string bytes = lines_of(door_sys(31, {{10, "JOHN SMITH"}, {20, "GR"}}), "\r\n");
    ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    const xferbar::door::drop_file_reading reading = read_drop_file(fifo.c_str());
    ::close(writer);
    // Running out of time isn't a failure: what came before the silence counts as the file, and
    // the caller's name is found in it.
    EXPECT_EQ(reading.problem, "");
    EXPECT_EQ(reading.file.alias, "JOHN SMITH");
    EXPECT_EQ(reading.file.ansi, true);
}

}  // namespace

// A door that finds more wrong with a file names its lines as the reading does.
TEST(DoorDropFile, TheLayoutNamesTheLinesAsTheProblemsDo) {
    using xferbar::door::drop_file_layout_of;
    // Eleven lines are a full DOOR32.SYS, though for this kind the count changes nothing in the
    // layout.
    const xferbar::door::drop_file_layout door32 =
        drop_file_layout_of(drop_file_kind::door32_sys, 11);
    EXPECT_EQ(xferbar::door::drop_file_missing_line(door32.alias),
              "it has no line 7 (the caller's alias)");
    EXPECT_EQ(xferbar::door::drop_file_line_problem(door32.real_name, " is empty"),
              "its line 6 (the caller's real name) is empty");
    EXPECT_EQ(door32.ansi.number, 10U);
    // Number 0 says that the kind has no separate last name, its real name being on one line.
    EXPECT_EQ(door32.last_name.number, 0U);
    // DOOR.SYS has its alias on line 36 only in the 52-line layout.
    EXPECT_EQ(drop_file_layout_of(drop_file_kind::door_sys, 52).alias.number, 36U);
    // One line short of the full layout is enough to lose the alias.
    EXPECT_EQ(drop_file_layout_of(drop_file_kind::door_sys, 51).alias.number, 0U);
    EXPECT_EQ(drop_file_layout_of(drop_file_kind::door_sys, 31).ansi.holds, "the graphics mode");
    const xferbar::door::drop_file_layout dorinfo =
        drop_file_layout_of(drop_file_kind::dorinfo, 13);
    // DORINFO is the reverse of DOOR32.SYS: it has a last name on a line of its own and no alias.
    EXPECT_EQ(dorinfo.alias.number, 0U);
    EXPECT_EQ(dorinfo.last_name.number, 8U);
}
