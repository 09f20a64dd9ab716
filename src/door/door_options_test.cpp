/*
 * Pins down how a door's command line is read, both the options shared by doors and those a door
 * adds itself. Calls go through read(), which supplies the program name and the table of own
 * options. The first test checks the values that come out and where the options end; the second
 * checks the exact message for a wrong call. Arguments are string literals, so pointers in a
 * result outlive the call.
 */
#include <xferbar/door/door_options.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using xferbar::door::caller_channel;
using xferbar::door::door_command_line;
using xferbar::door::own_option;
using xferbar::dos::encoding;

// The place in this list is what own[i].index reports: 0 for idle, 1 for quiet. The flags after a
// name say in turn that it needs a value, that it stands instead of the door, and that its value
// may be left out.
const std::vector<own_option> own = {
    {"idle", true}, {"quiet", false}, {"help", false, true}, {"top", false, false, true}};

door_command_line read(std::vector<const char*> args) {
    // The program name takes place 0, so first_argument counts from 1 for the arguments a test
    // lists.
    args.insert(args.begin(), "door");
    return xferbar::door::read_door_options(static_cast<int>(args.size()), args.data(), own);
}

TEST(DoorOptions, TheSharedOptionsAndTheDoorsOwn) {
    const door_command_line call = read({"--dropfile", "DOOR32.SYS", "--encoding=UTF-8", "--socket",
                                         "--idle=30", "--quiet", "--pause", "wall.txt"});
    ASSERT_TRUE(call.ok()) << call.problem;
    EXPECT_STREQ(call.options.drop_file, "DOOR32.SYS");
    EXPECT_EQ(call.options.encoding, encoding::utf8);
    EXPECT_EQ(call.options.channel, caller_channel::socket);
    EXPECT_EQ(call.options.pause_seconds, 60);
    ASSERT_EQ(call.own.size(), 2u);
    EXPECT_EQ(call.own[0].index, 0u);
    EXPECT_STREQ(call.own[0].value, "30");
    EXPECT_EQ(call.own[1].index, 1u);
    EXPECT_EQ(call.own[1].value, nullptr);
    // Options and their separate values fill places 1 to 7, which leaves wall.txt at 8.
    EXPECT_EQ(call.first_argument, 8);

    const door_command_line plain = read({"--stdio", "--pause=5", "--encoding", "cp437", "x"});
    EXPECT_EQ(plain.options.channel, caller_channel::standard);
    EXPECT_EQ(plain.options.pause_seconds, 5);
    EXPECT_EQ(plain.options.encoding, encoding::cp437);
    EXPECT_EQ(plain.first_argument, 5);

    // A value that may be left out is taken only after '='.
    const door_command_line optional = read({"--top", "5", "--top=7", "--top="});
    ASSERT_TRUE(optional.ok()) << optional.problem;
    // The bare 5 at place 2 ends the options, so the two --top after it are not read and own holds
    // one entry.
    EXPECT_EQ(optional.first_argument, 2);
    ASSERT_EQ(optional.own.size(), 1u);
    EXPECT_EQ(optional.own[0].value, nullptr);
    const door_command_line valued = read({"--top=7", "--top=", "x"});
    ASSERT_EQ(valued.own.size(), 2u);
    EXPECT_STREQ(valued.own[0].value, "7");
    // An empty value after '=' is an empty string, distinct from the null of a bare --top.
    EXPECT_STREQ(valued.own[1].value, "");

    const door_command_line none = read({"wall.txt", "--socket"});
    EXPECT_TRUE(none.ok());
    // --socket comes after the first argument, so it is not taken as an option and the channel
    // keeps its default.
    EXPECT_EQ(none.options.channel, caller_channel::drop_file);
    EXPECT_EQ(none.first_argument, 1);
}

TEST(DoorOptions, EachWrongCallNamesWhatIsWrong) {
    struct example {
        std::vector<const char*> args;
        const char* problem;
    };
    // The pause values 0 and 3601 sit just outside the range. The pair --socket and --stdio comes
    // with a drop file, so that the conflict is the one thing wrong.
    const example examples[] = {
        {{"--bogus", "x"}, "Unknown option --bogus."},
        {{"--", "x"}, "Unknown option --."},
        {{"--quiet=1"}, "The option --quiet takes no value."},
        {{"--stdio=1"}, "The option --stdio takes no value."},
        {{"--idle"}, "The option --idle needs a value."},
        {{"--dropfile="}, "The option --dropfile needs a value."},
        {{"--encoding=latin1"}, "Unknown encoding latin1: give cp437 or utf-8."},
        {{"--pause=0"}, "The option --pause takes a number of seconds from 1 to 3600, not \"0\"."},
        {{"--pause=3601"},
         "The option --pause takes a number of seconds from 1 to 3600, not \"3601\"."},
        {{"--socket", "--stdio", "--dropfile=d"},
         "The options --socket and --stdio cannot go together."},
        {{"--socket", "x"}, "The option --socket needs --dropfile."},
        // The first that is wrong is the one named.
        {{"--bogus", "--pause=x"}, "Unknown option --bogus."},
    };
    for (const example& e : examples) {
        EXPECT_EQ(read(e.args).problem, e.problem) << ::testing::PrintToString(e.args);
    }
    // An option that stands instead of the door asks nothing of the others.
    EXPECT_TRUE(read({"--socket", "--help"}).ok());
    // What was read besides stays, so that the message can be shown as asked.
    EXPECT_EQ(read({"--bogus", "--encoding=utf-8"}).options.encoding, encoding::utf8);
}

}  // namespace
