/*
 * Feeds argument lists to the command-line parser and compares the returned fields, or the exact
 * wording of the problem line, with what is expected. The lists go through one helper that puts a
 * program name in front, so each holds just what a user types after it. The larger tests walk a
 * table of examples with non-fatal checks, so a wrong row is reported and the rows after it still
 * run. No state passes from one call to the next.
 */
#include "report/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using report::command_line;
using report::report_mode;
using report::request;
using xferbar::dos::encoding;

// The parser reads from argv[1], so without the name put in front the first argument would be
// skipped. The vector is a copy and is gone on return; the pointers and the view in the result
// stay valid because the tests pass string literals. No null pointer ends the array, so the parser
// has to go by argc alone.
command_line parse(std::vector<const char*> args) {
    args.insert(args.begin(), "xferbar");
    return report::parse_command_line(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, CallsWithoutOptionsReadAsTheyAlwaysHave) {
    // The mode goes by its first letter, so "none" reads the same as "n" and gives the text
    // report.
    const command_line call = parse({"none", "John_Smith", "/bbs"});
    EXPECT_EQ(call.what, request::report);
    EXPECT_EQ(call.mode, report_mode::text);
    EXPECT_EQ(call.user, "John_Smith");
    EXPECT_STREQ(call.bbs_dir, "/bbs");
    EXPECT_EQ(call.drop_file, nullptr);
    EXPECT_EQ(call.encoding, encoding::cp437);

    // Wrong calls show the usage text alone, a first argument of - or -x included.
    for (const auto& args : std::vector<std::vector<const char*>>{{},
                                                                  {"n", "J"},
                                                                  {"n", "J", ".", "x"},
                                                                  {"x", "J", "."},
                                                                  {"-x", "J", "."},
                                                                  {"-", "J", "."},
                                                                  {"", "J", "."}}) {
        const command_line wrong = parse(args);
        EXPECT_EQ(wrong.what, request::usage_error) << args.size();
        // The same faults after an option do get a line of their own: "x" as the mode is named in
        // the table of wrong calls below.
        EXPECT_EQ(wrong.problem, "") << args.size();
    }
}

TEST(CommandLine, OptionsAndTheArgumentsAfterThem) {
    // An empty `mode` stands for a call that leaves MODE out, which is allowed just with a drop
    // file.
    struct example {
        std::vector<const char*> args;
        const char* drop_file;
        bool real_name;
        std::optional<report_mode> mode;
        const char* bbs_dir;
        encoding written_in;
    };
    // A value may follow an equals sign or be the next argument, and the encoding's name is taken
    // in either case, with or without its hyphen. When an option is repeated the last one counts:
    // --dropfile=a and then --dropfile=b gives "b".
    const example examples[] = {
        {{"--dropfile=/n1/DOOR32.SYS", "/bbs"},
         "/n1/DOOR32.SYS",
         false,
         {},
         "/bbs",
         encoding::cp437},
        {{"--dropfile", "door.sys", "C", "/bbs"},
         "door.sys",
         false,
         report_mode::chart,
         "/bbs",
         encoding::cp437},
        {{"--real-name", "--dropfile=d", "n", "."},
         "d",
         true,
         report_mode::text,
         ".",
         encoding::cp437},
        {{"--encoding=UTF-8", "--dropfile", "d", "."}, "d", false, {}, ".", encoding::utf8},
        {{"--dropfile=d", "--encoding", "Utf8", "--real-name", "m", "."},
         "d",
         true,
         report_mode::chart,
         ".",
         encoding::utf8},
        {{"--encoding=utf8", "--encoding=CP437", "--dropfile=a", "--dropfile=b", "."},
         "b",
         false,
         {},
         ".",
         encoding::cp437},
        {{"--encoding=utf-8", "n", "J", "."},
         nullptr,
         false,
         report_mode::text,
         ".",
         encoding::utf8},
    };
    for (const example& e : examples) {
        const command_line call = parse(e.args);
        const std::string args = ::testing::PrintToString(e.args);
        EXPECT_EQ(call.what, request::report) << args << ": " << call.problem;
        // EXPECT_STREQ accepts null pointers and finds two of them equal, which the row without a
        // drop file relies on.
        EXPECT_STREQ(call.drop_file, e.drop_file) << args;
        EXPECT_EQ(call.real_name, e.real_name) << args;
        // An empty optional equals just another empty one, so this also catches a mode that was
        // made up when none was given.
        EXPECT_EQ(call.mode, e.mode) << args;
        EXPECT_STREQ(call.bbs_dir, e.bbs_dir) << args;
        EXPECT_EQ(call.encoding, e.written_in) << args;
    }
}

TEST(CommandLine, HelpAndVersionIgnoreTheArgumentsButNotABadOption) {
    EXPECT_EQ(parse({"--help"}).what, request::help);
    EXPECT_EQ(parse({"--help", "x"}).what, request::help);
    // Help wins even when --version came first.
    EXPECT_EQ(parse({"--version", "--help"}).what, request::help);
    EXPECT_EQ(parse({"--version"}).what, request::version);
    // One argument would be too few for a report; for --version the count is not checked, yet the
    // encoding is still passed on.
    EXPECT_EQ(parse({"--encoding=utf-8", "--version", "n"}).encoding, encoding::utf8);
    // The options after --help are still read, so a wrong one turns the call into a usage error.
    EXPECT_EQ(parse({"--help", "--bogus"}).what, request::usage_error);
}

TEST(CommandLine, EachWrongCallNamesWhatIsWrong) {
    struct example {
        std::vector<const char*> args;
        const char* problem;
    };
    // With two faults the first is named: --encoding=utf-16 before --bogus gives the encoding's
    // line. A separate value is the next argument unless that begins with two dashes, so
    // "--encoding n J ." takes n as the encoding, while "--dropfile --encoding=utf-8 ." has no
    // value for --dropfile. The counts leave the options out: "--encoding=cp437 n J" got 2.
    const example examples[] = {
        {{"--bogus", "n", "J", "."}, "Unknown option --bogus."},
        // An argument of two dashes alone is an option too, with no name that is known.
        {{"--", "c", "J", "."}, "Unknown option --."},
        {{"--dropfile=d", "--", "--bbs"}, "Unknown option --."},
        {{"--Help"}, "Unknown option --Help."},
        {{"--drop=d", "."}, "Unknown option --drop."},
        {{"--help=yes"}, "The option --help takes no value."},
        {{"--real-name=1", "--dropfile=d", "."}, "The option --real-name takes no value."},
        {{"--dropfile"}, "The option --dropfile needs a value."},
        {{"--dropfile=", "."}, "The option --dropfile needs a value."},
        {{"--dropfile", "--encoding=utf-8", "."}, "The option --dropfile needs a value."},
        {{"--encoding", "n", "J", "."}, "Unknown encoding n: give cp437 or utf-8."},
        {{"--encoding=latin1", "n", "J", "."}, "Unknown encoding latin1: give cp437 or utf-8."},
        {{"--encoding=utf-16", "--bogus"}, "Unknown encoding utf-16: give cp437 or utf-8."},
        {{"--encoding"}, "The option --encoding needs a value."},
        {{"--real-name", "n", "J", "."}, "The option --real-name needs --dropfile."},
        {{"--encoding=cp437", "n", "J"},
         "Expected 3 arguments (MODE USER_NAME BBS_DIR) after the options, got 2."},
        {{"--encoding=cp437", "n", "J", ".", "x"},
         "Expected 3 arguments (MODE USER_NAME BBS_DIR) after the options, got 4."},
        {{"--dropfile=d"}, "Expected 1 or 2 arguments ([MODE] BBS_DIR) after the options, got 0."},
        {{"--dropfile=d", "n", "J", "."},
         "Expected 1 or 2 arguments ([MODE] BBS_DIR) after the options, got 3."},
        {{"--dropfile=d", "x", "."}, "The mode \"x\" does not start with c, m or n."},
        {{"--encoding=utf-8", "-x", "J", "."}, "The mode \"-x\" does not start with c, m or n."},
        {{"--encoding=utf-8", "", "J", "."}, "The mode \"\" does not start with c, m or n."},
    };
    for (const example& e : examples) {
        const command_line call = parse(e.args);
        EXPECT_EQ(call.what, request::usage_error) << ::testing::PrintToString(e.args);
        EXPECT_EQ(call.problem, e.problem) << ::testing::PrintToString(e.args);
    }
    // The encoding holds for the usage text whichever option is the wrong one.
    EXPECT_EQ(parse({"--bogus", "--encoding=utf-8"}).encoding, encoding::utf8);
    // The line above needs the parser to read on past the first fault; this one needs it to keep
    // what it read before the fault.
    EXPECT_EQ(parse({"--encoding=utf-8", "--bogus"}).encoding, encoding::utf8);
}

}  // namespace

namespace {

// A bare --pause means 60 seconds and leaves the next argument alone, so in "--pause n J ." the n
// is still the mode. --dropfile and --encoding, in contrast, do take the next argument.
TEST(CommandLine, PauseTakesItsSecondsOnlyAfterAnEqualsSign) {
    // An empty `problem` marks a row that must succeed; `seconds` is compared in those rows alone.
    struct example {
        std::vector<const char*> args;
        std::optional<int> seconds;
        const char* problem;
    };
    // The accepted 1 and 3600 stand beside the refused 0 and 3601, which pins both ends of the
    // range. 99999999999 does not fit in a 32-bit int and must be refused, not cut down to a
    // number that might pass, and "2s" shows that digits with something after them are no number.
    const example examples[] = {
        {{"--pause", "n", "J", "."}, 60, ""},
        {{"--pause=1", "n", "J", "."}, 1, ""},
        {{"--pause=3600", "n", "J", "."}, 3600, ""},
        {{"n", "J", "."}, std::nullopt, ""},
        {{"--pause", "--dropfile=d", "."}, 60, ""},
        {{"--pause=0", "n", "J", "."},
         std::nullopt,
         "The option --pause takes a number of seconds from 1 to 3600, not \"0\"."},
        {{"--pause=3601", "n", "J", "."},
         std::nullopt,
         "The option --pause takes a number of seconds from 1 to 3600, not \"3601\"."},
        {{"--pause=99999999999", "n", "J", "."},
         std::nullopt,
         "The option --pause takes a number of seconds from 1 to 3600, not \"99999999999\"."},
        {{"--pause=", "n", "J", "."},
         std::nullopt,
         "The option --pause takes a number of seconds from 1 to 3600, not \"\"."},
        {{"--pause=-5", "n", "J", "."},
         std::nullopt,
         "The option --pause takes a number of seconds from 1 to 3600, not \"-5\"."},
        {{"--pause=2s", "n", "J", "."},
         std::nullopt,
         "The option --pause takes a number of seconds from 1 to 3600, not \"2s\"."},
    };
    for (const example& e : examples) {
        const command_line call = parse(e.args);
        // Checked before the branch, so that a row meant to succeed also fails on an unexpected
        // problem line.
        EXPECT_EQ(call.problem, e.problem) << ::testing::PrintToString(e.args);
        if (*e.problem == '\0') {
            EXPECT_EQ(call.what, request::report) << ::testing::PrintToString(e.args);
            EXPECT_EQ(call.pause_seconds, e.seconds) << ::testing::PrintToString(e.args);
        }
    }
}

TEST(CommandLine, SocketNeedsADropFile) {
    // --socket comes before --dropfile here, so the need for a drop file can be judged only once
    // all options are read.
    EXPECT_TRUE(parse({"--socket", "--dropfile=d", "."}).socket);
    EXPECT_FALSE(parse({"--dropfile=d", "."}).socket);
    EXPECT_EQ(parse({"--socket", "n", "J", "."}).problem, "The option --socket needs --dropfile.");
    EXPECT_EQ(parse({"--socket=5", "--dropfile=d", "."}).problem,
              "The option --socket takes no value.");
}

}  // namespace
