// The built program called as today's Linux BBSes call it: the caller from a drop file,
// UTF-8 output, --help and --version, and wrong options. Whole outputs compared byte for
// byte.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/fixture_logs.hpp"
#include "support/iconv.hpp"
#include "support/report_bytes.hpp"
#include "support/run_program.hpp"

namespace {

using test_support::run_result;
using test_support::run_xferbar;
using test_support::temp_dir;
using test_support::text_report;
using test_support::usage_text;

// Callers whose names differ only by an underscore, a space or their case.
const std::string callers_log =
    "930701 cool_dude       U/L A.ZIP\r\n"
    "930702 cool dude       D/L B.ZIP\r\n"
    "930703 John Smith      D/L C.ZIP\r\n"
    "930704 JOHN SMITH      U/L D.ZIP\r\n"
    "930705 Mary Jones      D/L E.ZIP\r\n";

// The text report of callers_log for a caller with these transfers.
std::string report_for(int total, int down, int up) {
    // The 5 transfers, 3 downloads and 2 uploads are those of callers_log as a whole, and the
    // dates are its first and last lines; a change to the log must be carried over here. total is
    // passed apart from down and up and should be their sum.
    return text_report(5, 3, 2, total, down, up, "07/01/93", "07/05/93");
}

// The same for a caller whose drop file says their terminal takes no ANSI: not even the
// clear-screen sequence.
std::string no_ansi_report_for(int total, int down, int up) {
    return report_for(total, down, up).substr(test_support::clear_screen.size());
}

// `lines` joined by `end`, which also ends the last one.
std::string joined(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

// `count` lines of filler with the given lines (numbered from 1) set.
std::vector<std::string> layout(std::size_t count,
                                const std::vector<std::pair<std::size_t, std::string>>& set) {
    std::vector<std::string> lines(count, "1");
    for (const auto& [number, text] : set) {
        // Line numbers start at 1 and are not checked against count: 0 or a number above count
        // would write outside the vector.
        lines[number - 1] = text;
    }
    return lines;
}

std::vector<std::string> door32(const std::string& real, const std::string& alias,
                                const std::string& emulation) {
    return {"2", "5", "38400", "Cool BBS", "17", real, alias, "100", "60", emulation, "1"};
}

std::vector<std::string> door_sys(std::size_t count, const std::string& full_name,
                                  const std::string& graphics, const std::string& alias) {
    std::vector<std::pair<std::size_t, std::string>> set = {{10, full_name}, {20, graphics}};
    if (count >= 36) {
        set.emplace_back(36, alias);
    }
    return layout(count, set);
}

std::vector<std::string> dorinfo(const std::string& first, const std::string& last,
                                 const std::string& graphics) {
    return {"COOL BBS", "SYS", "OP", "COM0", "38400 BAUD,N,8,1", "0", first, last, "Springfield",
            graphics,   "100", "60", "-1"};
}

// A BBS as a door sees it: the drop file in node1/, the log in bbs/, started from above.
class bbs_setup {
  public:
    explicit bbs_setup(const std::string& log = callers_log) {
        std::filesystem::create_directory(dir_.path() / "node1");
        std::filesystem::create_directory(dir_.path() / "bbs");
        dir_.write_file("bbs/files.log", log);
    }

    void drop(const std::string& name, const std::string& bytes) const {
        dir_.write_file("node1/" + name, bytes);
    }

    run_result run(const std::vector<std::string>& args) const {
        return run_xferbar(args, dir_.path());
    }

    // For the tests that need more than plain files below the directory: a removed log, a
    // directory, a symbolic link or a FIFO.
    const std::filesystem::path& path() const { return dir_.path(); }

  private:
    temp_dir dir_;
};

// What the chart page of `user` looks like, as the call without options draws it.
std::string chart_of(const std::string& user_with_underscores) {
    // The expected page comes from the program itself, called the plain way, so these tests
    // compare two ways of calling and not the drawing. The underscores of a name given on the
    // command line become spaces; a name from a drop file keeps its own.
    const bbs_setup bbs;
    return bbs.run({"c", user_with_underscores, "bbs"}).out;
}

// Each row writes one drop file, runs the door with it twice and compares the page. The counts
// show how the name was taken: cool_dude and JOHN SMITH have one upload each, cool dude and John
// Smith one download each, so an underscore turned into a space or a changed case would be seen.
TEST(DropFile, EachKindGivesTheCallerAndTheMode) {
    struct example {
        const char* what;
        std::string name;
        std::string bytes;
        std::vector<std::string> options;  // before the drop file's option
        std::vector<std::string> mode;     // MODE, if given
        std::string expected;
    };
    const std::string crlf = "\r\n";
    const std::string lf = "\n";
    const std::string john_chart = chart_of("John_Smith");
    // Without a MODE the drop file decides between chart and text. A MODE of n wins over a drop
    // file that grants ANSI, and the clear-screen sequence is still sent; a MODE of c or m does
    // not win over one that denies it. That is why some rows expect report_for and others
    // no_ansi_report_for.
    const example examples[] = {
        {"DOOR32.SYS alias, ASCII",
         "door32.sys",
         joined(door32("John Smith", "cool_dude", "0"), crlf),
         {},
         {},
         no_ansi_report_for(1, 0, 1)},
        {"DOOR32.SYS alias, ANSI, LF",
         "DOOR32.SYS",
         joined(door32("x", "John Smith", "1"), lf),
         {},
         {},
         john_chart},
        {"DOOR32.SYS any other emulation",
         "Door32.Sys",
         joined(door32("x", "John Smith", "4"), lf),
         {},
         {},
         john_chart},
        {"DOOR32.SYS real name",
         "DOOR32.SYS",
         joined(door32("cool dude", "John", "0"), crlf),
         {"--real-name"},
         {},
         no_ansi_report_for(1, 1, 0)},
        {"DOOR32.SYS with a MODE, which wins",
         "DOOR32.SYS",
         joined(door32("x", "John Smith", "1"), crlf),
         {},
         {"n"},
         report_for(1, 1, 0)},
        {"DOOR32.SYS without ANSI and a MODE of c: the text report, no escape sequence",
         "DOOR32.SYS",
         joined(door32("x", "John Smith", "0"), crlf),
         {},
         {"c"},
         no_ansi_report_for(1, 1, 0)},
        {"DOOR.SYS graphics NG and a MODE of m: the text report, no escape sequence",
         "DOOR.SYS",
         joined(door_sys(52, "John Smith", "NG", "cool_dude"), crlf),
         {},
         {"m"},
         no_ansi_report_for(1, 0, 1)},
        {"DOOR32.SYS without its mode line, with a MODE",
         "DOOR32.SYS",
         joined({"2", "5", "38400", "BBS", "17", "x", "cool_dude"}, crlf),
         {},
         {"N"},
         report_for(1, 0, 1)},
        {"DOOR32.SYS ended by Ctrl-Z",
         "DOOR32.SYS",
         joined(door32("x", "cool_dude", "0"), crlf) + "\x1A" + "garbage\r\n",
         {},
         {},
         no_ansi_report_for(1, 0, 1)},
        {"DOOR32.SYS last line without a line end",
         "DOOR32.SYS",
         joined({"2", "5", "38400", "BBS", "17", "x", "cool dude", "1", "1"}, crlf) + "0",
         {},
         {},
         no_ansi_report_for(1, 1, 0)},
        {"DOOR32.SYS trailing spaces cut",
         "DOOR32.SYS",
         joined(door32("x", "cool_dude ", "0"), crlf),
         {},
         {},
         no_ansi_report_for(1, 0, 1)},
        {"DOOR32.SYS an empty alias: the real name",
         "DOOR32.SYS",
         joined(door32("John Smith", "  ", "0"), crlf),
         {},
         {},
         no_ansi_report_for(1, 1, 0)},
        {"DOOR.SYS of 52 lines: the alias",
         "DOOR.SYS",
         joined(door_sys(52, "John Smith", "NG", "cool_dude"), crlf),
         {},
         {},
         no_ansi_report_for(1, 0, 1)},
        {"DOOR.SYS of 52 lines: the real name",
         "door.sys",
         joined(door_sys(52, "John Smith", "GR", "cool_dude"), lf),
         {"--real-name"},
         {},
         john_chart},
        {"DOOR.SYS of 60 lines: the alias",
         "DOOR.SYS",
         joined(door_sys(60, "John Smith", "NG", "cool dude"), crlf),
         {},
         {},
         no_ansi_report_for(1, 1, 0)},
        {"DOOR.SYS of 52 lines, an empty alias: the full name",
         "DOOR.SYS",
         joined(door_sys(52, "cool dude", "NG", ""), crlf),
         {},
         {},
         no_ansi_report_for(1, 1, 0)},
        {"DOOR.SYS of 51 lines: the full name",
         "DOOR.SYS",
         joined(door_sys(51, "cool dude", "NG", "John Smith"), crlf),
         {},
         {},
         no_ansi_report_for(1, 1, 0)},
        {"DOOR.SYS of 31 lines: the full name",
         "DOOR.SYS",
         joined(door_sys(31, "JOHN SMITH", "7E", ""), crlf),
         {},
         {},
         no_ansi_report_for(1, 0, 1)},
        {"DOOR.SYS GR in lower case",
         "DOOR.SYS",
         joined(door_sys(31, "John Smith", "gr", ""), lf),
         {},
         {},
         john_chart},
        {"DOOR.SYS an unknown graphics value",
         "DOOR.SYS",
         joined(door_sys(31, "John Smith", "RIP", ""), lf),
         {},
         {},
         no_ansi_report_for(1, 1, 0)},
        {"DORINFO1.DEF: first and last name, trailing spaces cut",
         "DORINFO1.DEF",
         joined(dorinfo("John   ", "Smith  ", "1"), crlf),
         {},
         {},
         john_chart},
        {"dorinfo2.def: the first name alone",
         "dorinfo2.def",
         joined(dorinfo("cool_dude", "   ", "0"), lf),
         {},
         {},
         no_ansi_report_for(1, 0, 1)},
        {"DORINFO12.DEF: graphics 2 and a MODE of n",
         "DORINFO12.DEF",
         joined(dorinfo("JOHN", "SMITH", "2"), crlf),
         {},
         {"n"},
         report_for(1, 0, 1)},
        {"DORINFO.DEF without a node",
         "DORINFO.DEF",
         joined(dorinfo("cool", "dude", "0"), lf),
         {},
         {},
         no_ansi_report_for(1, 1, 0)},
        {"DORINFOA.DEF, --real-name: the same name",
         "DORINFOA.DEF",
         joined(dorinfo("cool", "dude", "0"), crlf),
         {"--real-name"},
         {},
         no_ansi_report_for(1, 1, 0)},
        {"a name of 39 bytes",
         "DOOR32.SYS",
         joined(door32("x", std::string(39, 'J'), "0"), lf),
         {},
         {},
         no_ansi_report_for(0, 0, 0)},
        {"a name of 39 bytes and trailing spaces",
         "DOOR32.SYS",
         joined(door32("x", std::string(39, 'J') + "   ", "0"), lf),
         {},
         {},
         no_ansi_report_for(0, 0, 0)},
    };
    for (const example& e : examples) {
        // A new BBS for each row, so that the drop file of one row, under another spelling of the
        // same name, is not left beside the next.
        const bbs_setup bbs;
        bbs.drop(e.name, e.bytes);
        for (const bool separate : {false, true}) {
            std::vector<std::string> args = e.options;
            if (separate) {
                args.insert(args.end(), {"--dropfile", "node1/" + e.name});
            } else {
                args.push_back("--dropfile=node1/" + e.name);
            }
            // The order is fixed: options, then the MODE if the row has one, then the BBS
            // directory last. An empty mode adds nothing, which leaves the form without a MODE.
            args.insert(args.end(), e.mode.begin(), e.mode.end());
            args.push_back("bbs");
            const run_result run = bbs.run(args);
            EXPECT_EQ(run.out, e.expected) << e.what;
            EXPECT_EQ(run.err, "") << e.what;
            EXPECT_EQ(run.status, 0) << e.what;
        }
    }
}

// The pages of a period and of the top callers hold to a caller without ANSI too: the same
// page as mode n gives, and no escape sequence.
TEST(DropFile, ACallerWithoutAnsiGetsEveryPageAsText) {
    const bbs_setup bbs;
    // Emulation "0" denies ANSI, and the call below asks for charts with c all the same.
    bbs.drop("DOOR32.SYS", joined(door32("x", "John Smith", "0"), "\r\n"));
    const std::string clear = test_support::clear_screen;
    for (const std::string option : {"--top=2", "--days=36500", "--top"}) {
        SCOPED_TRACE(option);
        const run_result dropped = bbs.run({option, "--dropfile=node1/DOOR32.SYS", "c", "bbs"});
        const run_result text = bbs.run({option, "n", "John_Smith", "bbs"});
        EXPECT_EQ(dropped.out.find('\x1B'), std::string::npos);
        // ASSERT and not EXPECT: the next line cuts as many bytes, and this makes sure that they
        // are the clear-screen sequence; substr would also throw on an output shorter than that.
        ASSERT_EQ(text.out.substr(0, clear.size()), clear);
        EXPECT_EQ(dropped.out, text.out.substr(clear.size()));
        EXPECT_EQ(dropped.status, 0);
    }
}

TEST(DropFile, ADropFileWithoutACallerIsOneLineAndNothingElse) {
    struct example {
        std::string name;
        std::optional<std::string> bytes;  // nothing: no such file
        std::vector<std::string> options;
        std::string line;
    };
    const std::string crlf = "\r\n";
    const std::string lf = "\n";
    // Each name fits alone, but joined by a space they make 20 + 1 + 19 = 40 bytes, one more than
    // the 39 allowed, so the message has to name both lines.
    const std::string long_first(20, 'F');
    const std::string long_last(19, 'L');
    const example examples[] = {
        {"door32.sys", std::nullopt, {}, "it cannot be opened (No such file or directory)"},
        {"CHAIN.TXT", "x\r\n", {}, "it is not a DOOR32.SYS, DOOR.SYS or DORINFOn.DEF drop file"},
        {"DORINFO.DEF", "x\r\n", {}, "it has no line 7 (the caller's first name)"},
        {"DOOR32.SYS.bak",
         "x\r\n",
         {},
         "it is not a DOOR32.SYS, DOOR.SYS or DORINFOn.DEF drop file"},
        {"door32.sys",
         joined({"2", "5", "38400", "BBS", "17", "x"}, crlf),
         {},
         "it has no line 7 (the caller's alias)"},
        {"DOOR32.SYS",
         joined({"2", "5", "38400", "BBS", "17"}, lf),
         {"--real-name"},
         "it has no line 6 (the caller's real name)"},
        {"DOOR32.SYS",
         joined({"2", "5", "38400", "BBS", "17", "x", "John", "1", "1"}, lf),
         {},
         "it has no line 10 (the emulation)"},
        {"DOOR32.SYS",
         joined({"2", "5", "38400", "BBS", "17"}, crlf) + "\x1A" + "x\r\nJohn\r\n",
         {},
         "it has no line 7 (the caller's alias)"},
        {"DOOR32.SYS", "", {}, "it has no line 7 (the caller's alias)"},
        {"DOOR32.SYS",
         joined(door32("", "", "1"), crlf),
         {},
         "its lines 6 and 7 (the caller's real name and alias) are empty"},
        {"DOOR32.SYS",
         joined(door32(std::string(40, 'R'), "", "1"), crlf),
         {},
         "its line 6 (the caller's real name) has more than 39 bytes"},
        {"DOOR32.SYS",
         joined(door32("", "John", "1"), crlf),
         {"--real-name"},
         "its line 6 (the caller's real name) is empty"},
        {"DOOR32.SYS",
         joined(door32("x", std::string(40, 'J'), "1"), lf),
         {},
         "its line 7 (the caller's alias) has more than 39 bytes"},
        {"DOOR.SYS", joined(layout(9, {}), crlf), {}, "it has no line 10 (the caller's full name)"},
        {"DOOR.SYS",
         joined(layout(19, {{10, "John"}}), crlf),
         {},
         "it has no line 20 (the graphics mode)"},
        {"DOOR.SYS",
         joined(door_sys(52, "", "GR", ""), crlf),
         {},
         "its lines 10 and 36 (the caller's full name and alias) are empty"},
        {"DOOR.SYS",
         joined(door_sys(31, "", "GR", ""), lf),
         {},
         "its line 10 (the caller's full name) is empty"},
        {"DORINFO1.DEF",
         joined({"BBS", "SYS", "OP", "COM0", "38400", "0", "JOHN"}, crlf),
         {},
         "it has no line 8 (the caller's last name)"},
        {"DORINFO1.DEF",
         joined(dorinfo("  ", "SMITH", "1"), crlf),
         {},
         "its line 7 (the caller's first name) is empty"},
        {"DORINFO1.DEF",
         joined(dorinfo(long_first, long_last, "1"), crlf),
         {},
         "its lines 7 and 8 (the caller's first and last name) make a name of more than 39 bytes"},
        {"DORINFO1.DEF",
         joined(dorinfo(std::string(40, 'F') + "  ", "", "1"), crlf),
         {},
         "its line 7 (the caller's first name) has more than 39 bytes"},
        {"DORINFO3.DEF",
         joined({"BBS", "SYS", "OP", "COM0", "38400", "0", "JOHN", "SMITH", "X"}, lf),
         {},
         "it has no line 10 (the graphics mode)"},
    };
    for (const example& e : examples) {
        // No files.log: a log that was opened would say so.
        const bbs_setup bbs;
        std::filesystem::remove(bbs.path() / "bbs" / "files.log");
        if (e.bytes) {
            bbs.drop(e.name, *e.bytes);
        }
        std::vector<std::string> args = e.options;
        args.push_back("--dropfile=node1/" + e.name);
        args.push_back("bbs");
        const run_result run = bbs.run(args);
        EXPECT_EQ(run.out, "Can't read node1/" + e.name + ": " + e.line + "\r\n") << e.line;
        EXPECT_EQ(run.err, "") << e.line;
        EXPECT_EQ(run.status, 1) << e.line;
    }
}

TEST(DropFile, ADirectoryIsNoDropFile) {
    const bbs_setup bbs;
    // The name is that of a valid drop file, so the door can refuse it only for being a directory.
    // On Linux a directory can be opened for reading and fails only when it is read.
    std::filesystem::create_directory(bbs.path() / "node1" / "DOOR.SYS");
    const run_result run = bbs.run({"--dropfile", "node1/DOOR.SYS", "n", "bbs"});
    EXPECT_EQ(run.out, "Can't read node1/DOOR.SYS: it is a directory\r\n");
    EXPECT_EQ(run.status, 1);
}

// A drop file that never ends is read to a bound: the door neither hangs on it nor takes
// more than its first lines.
TEST(DropFile, ADropFileWithoutEndIsReadToABound) {
    const bbs_setup bbs;
    std::filesystem::create_symlink("/dev/zero", bbs.path() / "node1" / "DOOR32.SYS");
    const run_result zero = bbs.run({"--dropfile=node1/DOOR32.SYS", "bbs"});
    EXPECT_EQ(zero.out, "Can't read node1/DOOR32.SYS: it has no line 7 (the caller's alias)\r\n");
    EXPECT_EQ(zero.status, 1);

    const std::filesystem::path fifo = bbs.path() / "node1" / "door32.sys";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The test holds the FIFO open for writing all through the run, as a stuck BBS would.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    // O_RDWR lets the open succeed on Linux with no reader there yet; opened only for writing and
    // non-blocking, a FIFO without a reader fails with ENXIO.
    ASSERT_GE(writer, 0);
    const std::string bytes = joined(door32("x", "cool_dude", "0"), "\r\n");
    // The bytes wait in the FIFO before the door starts. They are few enough for its buffer, so
    // the write does not need a reader at the same time.
    ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // writer must stay open until this run is over. The door then sees no end of file after the
    // last line and has to go by the lines it has got; closed earlier, the bytes waiting in the
    // FIFO would be lost.
    const run_result stuck = bbs.run({"--dropfile=node1/door32.sys", "bbs"});
    ::close(writer);
    EXPECT_EQ(stuck.out, no_ansi_report_for(1, 0, 1));
    EXPECT_EQ(stuck.status, 0);
}

// Each call in code page 437, then turned into UTF-8 by iconv, with the arrow 0x18 as the
// PC draws it: what the same call with --encoding=utf-8 must send.
TEST(Utf8, EveryOutputIsTheCodePage437OneTranslated) {
    const bbs_setup bbs;
    bbs.drop("DOOR32.SYS", joined(door32("x", "John Smith", "1"), "\r\n"));
    // Pages with box and bar characters, plain reports, two calls the door refuses (mode x and a
    // name of 40 characters) and a directory that is not there: the encoding must hold for error
    // texts as for pages.
    const std::vector<std::vector<std::string>> calls = {
        {"c", "John_Smith", "bbs"},         {"m", "Mary_Jones", "bbs"},
        {"n", "John_Smith", "bbs"},         {"x", "John_Smith", "bbs"},
        {"c", std::string(40, 'x'), "bbs"}, {"n", "John_Smith", "nowhere"},
    };
    for (const auto& call : calls) {
        std::vector<std::string> cp437_call = {"--encoding=cp437"};
        cp437_call.insert(cp437_call.end(), call.begin(), call.end());
        const run_result cp437 = bbs.run(cp437_call);
        std::optional<std::string> expected = test_support::iconv_cp437_to_utf8(cp437.out);
        // Empty when the conversion is not available; the rest of the test has nothing to compare
        // with then and is skipped, not failed.
        if (!expected) {
            GTEST_SKIP() << "iconv with CP437 is not on this machine";
        }
        // iconv leaves 0x18 as the control character it also is, where the door sends the arrow
        // U+2191. The bytes put in, E2 86 91, hold no 0x18, so searching on from the same place
        // cannot find them again and the loop ends.
        for (std::size_t at = expected->find('\x18'); at != std::string::npos;
             at = expected->find('\x18', at)) {
            expected->replace(at, 1, "\u2191");
        }
        // The value must be accepted with or without the hyphen and in upper, lower or mixed case.
        for (const char* option : {"--encoding=utf-8", "--encoding=UTF8", "--encoding=Utf-8"}) {
            std::vector<std::string> args = {option};
            args.insert(args.end(), call.begin(), call.end());
            const run_result utf8 = bbs.run(args);
            EXPECT_EQ(utf8.out, *expected) << call[0] << " " << option;
            EXPECT_EQ(utf8.status, cp437.status) << call[0];
        }
    }
    // The chart of a drop file's caller, the same bytes as that of the call without options.
    const run_result dropped =
        bbs.run({"--encoding", "utf-8", "--dropfile=node1/DOOR32.SYS", "bbs"});
    EXPECT_EQ(dropped.out, bbs.run({"--encoding=utf8", "c", "John_Smith", "bbs"}).out);
    // Code page 437 is the default: naming it changes nothing.
    EXPECT_EQ(bbs.run({"--encoding=cp437", "c", "John_Smith", "bbs"}).out,
              bbs.run({"c", "John_Smith", "bbs"}).out);
}

TEST(Options, AnyOrderGivesTheSameOutput) {
    const bbs_setup bbs;
    bbs.drop("door32.sys", joined(door32("John Smith", "cool_dude", "1"), "\n"));
    const std::vector<std::string> options = {"--real-name", "--encoding=utf-8",
                                              "--dropfile=node1/door32.sys"};
    const std::string expected = bbs.run({"--encoding=utf-8", "c", "John_Smith", "bbs"}).out;
    // next_permutation goes on from the order it is given and returns false after the last one, so
    // the list has to start sorted for all 3 * 2 * 1 = 6 orders to be tried. The do loop runs the
    // sorted order too.
    std::vector<std::size_t> order = {0, 1, 2};
    do {
        std::vector<std::string> args;
        for (const std::size_t i : order) {
            args.push_back(options[i]);
        }
        args.push_back("bbs");
        const run_result run = bbs.run(args);
        EXPECT_EQ(run.out, expected) << ::testing::PrintToString(args);
        EXPECT_EQ(run.status, 0);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(Options, AWrongOptionIsNamedBeforeTheUsageText) {
    struct example {
        std::vector<std::string> args;
        std::string line;
    };
    // The rows with --dropfile=node1/DOOR.SYS name a file that this test does not write, and still
    // the complaint is about the arguments or the mode: the call is checked before the drop file
    // is opened. The number of arguments expected also depends on that option, 3 without it, 1 or
    // 2 with it.
    const example examples[] = {
        {{"--colour", "n", "John_Smith", "bbs"}, "Unknown option --colour."},
        {{"--dropfile"}, "The option --dropfile needs a value."},
        {{"--encoding=ebcdic", "n", "John_Smith", "bbs"},
         "Unknown encoding ebcdic: give cp437 or utf-8."},
        {{"--version=2"}, "The option --version takes no value."},
        {{"--real-name", "n", "John_Smith", "bbs"}, "The option --real-name needs --dropfile."},
        {{"--encoding=cp437", "n", "bbs"},
         "Expected 3 arguments (MODE USER_NAME BBS_DIR) after the options, got 2."},
        {{"--dropfile=node1/DOOR.SYS", "n", "John", "bbs"},
         "Expected 1 or 2 arguments ([MODE] BBS_DIR) after the options, got 3."},
        {{"--dropfile=node1/DOOR.SYS", "graphics", "bbs"},
         "The mode \"graphics\" does not start with c, m or n."},
        {{"--encoding=cp437", "n", std::string(40, 'u'), "bbs"},
         "The user name may have at most 39 characters."},
    };
    const bbs_setup bbs;
    for (const example& e : examples) {
        const run_result run = bbs.run(e.args);
        // usage_text brings its own line end at the start, so nothing stands between it and the
        // message.
        EXPECT_EQ(run.out, e.line + usage_text) << e.line;
        EXPECT_EQ(run.err, "") << e.line;
        EXPECT_EQ(run.status, 1) << e.line;
    }
    // The wrong option comes first and the encoding after it, and yet the message is in UTF-8: the
    // door must look for the encoding before it reports the error.
    const run_result utf8 = bbs.run({"--bogus", "--encoding=utf-8"});
    // The corner is one byte, 0xC0, in code page 437 and three bytes here, so usage_text cannot be
    // used for this comparison.
    const std::string corner = "\u2514";
    EXPECT_EQ(utf8.out,
              "Unknown option --bogus.\r\nExample usage: C>xferbar %g %u C:\\BBS"
              "\r\n                          |  |  | "
              "\r\n                          |  |  " +
                  corner +
                  " path to \"files.log\" file"
                  "\r\n                          |  " +
                  corner +
                  " user name"
                  "\r\n                          " +
                  corner + " graphics [c] or [m] or [n]");
}

TEST(Options, VersionAndHelp) {
    const temp_dir dir;
    const run_result version = run_xferbar({"--version"}, dir.path());
    EXPECT_EQ(version.out, "xferbar " XFERBAR_VERSION "\r\n");
    EXPECT_EQ(version.status, 0);

    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"--help", "n"}, {"--encoding=utf-8", "--help"}}) {
        const run_result help = run_xferbar(args, dir.path());
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.err, "");
        EXPECT_EQ(help.out.rfind("xferbar shows a BBS caller", 0), 0u);
        for (const char* named : {"MODE USER_NAME BBS_DIR", "--dropfile=FILE [MODE] BBS_DIR",
                                  "--help | --version", "--real-name", "--encoding=cp437|utf-8",
                                  "DOOR32.SYS, DOOR.SYS", "--pause[=SECONDS]", "--socket"}) {
            EXPECT_NE(help.out.find(named), std::string::npos) << named;
        }
        // Lines of a DOS text stream that fit an 80-column screen.
        std::size_t start = 0;
        for (std::size_t end = help.out.find("\r\n"); end != std::string::npos;
             start = end + 2, end = help.out.find("\r\n", start)) {
            // At most 79 characters: a line of 80 would already reach the last column, after which
            // some terminals wrap.
            EXPECT_LT(end - start, 80u) << help.out.substr(start, end - start);
            // A line feed found inside such a line would have no carriage return before it.
            EXPECT_EQ(help.out.substr(start, end - start).find('\n'), std::string::npos);
        }
        // Holds only if the text ends with a CRLF; otherwise the last piece would be left over,
        // and it would not have been measured.
        EXPECT_EQ(start, help.out.size());
    }
}

}  // namespace
