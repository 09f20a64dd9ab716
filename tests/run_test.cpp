// The built program run as a BBS runs it, its whole output compared byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/deep_directory.hpp"
#include "support/fixture_logs.hpp"
#include "support/program_paths.hpp"
#include "support/report_bytes.hpp"
#include "support/run_program.hpp"
#include "support/spawned_door.hpp"

namespace {

using namespace std::string_literals;
using test_support::july_log;
using test_support::run_on_log;
using test_support::run_result;
using test_support::run_xferbar;
using test_support::temp_dir;
using test_support::text_report;

const std::string& clear = test_support::clear_screen;
const std::string& usage = test_support::usage_text;
// A log that fails to open and one that opens but fails to read get different words; both follow
// the clear-screen bytes, so the caller sees them on an emptied screen.
const std::string cant_open = clear + "\r\nCan't open files.log\r\n";
const std::string cant_read = clear + "\r\nCan't read files.log\r\n";

// The log is in place, so the refusal comes from the arguments alone: too few or too many of them,
// or a mode that starts with none of the known letters. "-n" counts as a bad mode here, so the
// usage text stands without a line naming an unknown option before it.
TEST(Run, BadCallsPrintTheUsageTextOnly) {
    const temp_dir dir;
    dir.write_file("files.log", july_log);
    const std::vector<std::vector<std::string>> calls = {
        {},
        {"n"},
        {"n", "John_Smith"},
        {"n", "John_Smith", ".", "extra"},
        {"x", "John_Smith", "."},
        {"", "John_Smith", "."},
        {"-n", "John_Smith", "."},
        {"-x", "John_Smith", "."},
        {"-", "John_Smith", "."},
        {" n", "John_Smith", "."},
    };
    for (const auto& args : calls) {
        const run_result run = run_xferbar(args, dir.path());
        EXPECT_EQ(run.out, usage) << args.size() << " arguments";
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "");
    }
}

TEST(Run, TextReportOfATypicalLog) {
    // The first letter decides the mode, in either case, and the rest of the word is ignored.
    for (const char* mode : {"n", "N", "none", "nonsense"}) {
        const run_result run = run_on_log(july_log, mode, "John_Smith");
        // The numbers are transfers, downloads and uploads of the whole log (10 = 7 + 3), then the
        // same three for the user (2 = 1 + 1), then the first and last date.
        EXPECT_EQ(run.out, text_report(10, 7, 3, 2, 1, 1, "07/01/93", "07/31/93")) << mode;
        EXPECT_EQ(run.status, 0);
    }
}

TEST(Run, UnderscoresInTheUserNameStandForSpaces) {
    struct example {
        const char* user;
        int total, down, up;
    };
    const std::string log =
        "930701 John Smith D/L a\r\n930702 John  Smith U/L b\r\n930703 John_Smith D/L c\r\n";
    // The name is searched for as part of the line, with case counting. "John__Smith" becomes two
    // spaces and finds just the upload b; the underscore in line c cannot be asked for, so
    // "John_Smith" finds just a. An empty name, or "_" as one space, is found in all three lines.
    // The percent signs must be taken as plain text and not as a format.
    const example cases[] = {
        {"John_Smith", 1, 1, 0}, {"John__Smith", 1, 0, 1},
        {"Smith", 3, 2, 1},      {"john_smith", 0, 0, 0},
        {"", 3, 2, 1},           {"_", 3, 2, 1},
        {"%s%n%d", 0, 0, 0},
    };
    for (const example& c : cases) {
        const run_result run = run_on_log(log, "n", c.user);
        EXPECT_EQ(run.out, text_report(3, 2, 1, c.total, c.down, c.up, "07/01/93", "07/03/93"))
            << "user " << c.user;
        EXPECT_EQ(run.status, 0);
    }
}

TEST(Run, EmptyLogReportsZerosAndAnEmptyPeriod) {
    const run_result run = run_on_log("", "n", "John_Smith");
    EXPECT_EQ(run.out, text_report(0, 0, 0, 0, 0, 0, "", ""));
    EXPECT_EQ(run.status, 0);
}

// The blank last line counts as a third transfer and as a download, hence 3, 2 and 1. Its two
// bytes CR LF replace the year 93 of 930731 while 0731 stays from the line before, so the end date
// reads 07/31/ followed by CR LF.
TEST(Run, LeftoverEndDateIsShownWithItsNewline) {
    const run_result run = run_on_log("930701 Bob D/L\r\n930731 Al U/L\r\n\r\n", "n", "Bob");
    EXPECT_EQ(run.out, text_report(3, 2, 1, 1, 1, 0, "07/01/93", "07/31/\r\n"));
}

// Both 40000 and 40001 are above 32767, the highest value of a signed 16-bit counter, so a count
// kept that narrow would come out wrong.
TEST(Run, ManyTransfersAreCountedExactly) {
    std::string log;
    for (int i = 0; i < 40000; ++i) {
        log += "931201 John Smith U/L FILE.ZIP\r\n";
    }
    log += "931224 Mary Jones D/L FILE.ZIP\r\n";
    const run_result run = run_on_log(log, "n", "John_Smith");
    EXPECT_EQ(run.out, text_report(40001, 1, 40000, 40000, 0, 40000, "12/01/93", "12/24/93"));
}

TEST(Run, MissingOrUnreadableLogIsReportedOnTheClearedScreen) {
    for (const char* mode : {"n", "c", "m"}) {
        const temp_dir empty;
        const run_result missing = run_xferbar({mode, "John_Smith", "."}, empty.path());
        EXPECT_EQ(missing.out, cant_open) << mode;
        EXPECT_EQ(missing.status, 1);

        const temp_dir with_directory;
        // On Linux a directory can be opened for reading and fails at the first read, yet the
        // message expected is that of a failed open, so the program has to tell the two apart.
        std::filesystem::create_directory(with_directory.path() / "files.log");
        const run_result directory = run_xferbar({mode, "John_Smith", "."}, with_directory.path());
        EXPECT_EQ(directory.out, cant_open) << mode;
        EXPECT_EQ(directory.status, 1);

        const temp_dir with_loop;
        // The link names itself, so following it ends in an error at the open, although an entry
        // called files.log exists.
        std::filesystem::create_symlink("files.log", with_loop.path() / "files.log");
        const run_result loop = run_xferbar({mode, "John_Smith", "."}, with_loop.path());
        EXPECT_EQ(loop.out, cant_open) << mode;
        EXPECT_EQ(loop.status, 1);
    }
}

TEST(Run, LogWithoutReadPermissionCannotBeOpened) {
    const temp_dir dir;
    dir.write_file("files.log", july_log);
    // Mode 0 does not stop a process with root's rights, so with plain run_xferbar this test could
    // find the log readable when the tests run as root.
    chmod((dir.path() / "files.log").c_str(), 0);
    const run_result run =
        test_support::run_xferbar_bound_by_permissions({"n", "John_Smith", "."}, dir.path());
    EXPECT_EQ(run.out, cant_open);
    EXPECT_EQ(run.status, 1);
}

// The two logs differ in their counts, so the report shows which was read: 10 transfers from bbs,
// 1 from the working directory. A directory that cannot be entered is no error, and the status
// stays 0.
TEST(Run, EntersTheBbsDirectoryAndIgnoresOneItCannotEnter) {
    const temp_dir work;
    work.write_file("files.log", "931201 John Smith U/L a\r\n");
    std::filesystem::create_directory(work.path() / "bbs");
    std::ofstream(work.path() / "bbs" / "files.log", std::ios::binary) << july_log;

    const run_result entered = run_xferbar({"n", "John_Smith", "bbs"}, work.path());
    EXPECT_EQ(entered.out, text_report(10, 7, 3, 2, 1, 1, "07/01/93", "07/31/93"));

    const run_result stayed = run_xferbar({"n", "John_Smith", "C:\\BBS"}, work.path());
    EXPECT_EQ(stayed.out, text_report(1, 0, 1, 1, 0, 1, "12/01/93", "12/01/93"));
    EXPECT_EQ(stayed.status, 0);
}

TEST(Run, UserNamesLongerThan39CharactersAreRefused) {
    const temp_dir dir;
    dir.write_file("files.log", july_log);
    // 39 characters is the last length accepted; the name is in no line, so the user's counts are
    // 0 while those of the log are complete. One more character is refused before a report is
    // made, with the reason directly ahead of the usage text.
    const std::string user39(39, 'u');

    const run_result longest = run_xferbar({"n", user39, "."}, dir.path());
    EXPECT_EQ(longest.out, text_report(10, 7, 3, 0, 0, 0, "07/01/93", "07/31/93"));
    EXPECT_EQ(longest.status, 0);

    const run_result long_user = run_xferbar({"c", user39 + "u", "."}, dir.path());
    EXPECT_EQ(long_user.out, "The user name may have at most 39 characters." + usage);
    EXPECT_EQ(long_user.status, 1);
}

TEST(Run, BbsDirectoriesOfAnyLengthAreEntered) {
    const temp_dir work;
    work.write_file("files.log", "931201 John Smith U/L a\r\n");
    // 250 stays under the 255 bytes that common file systems allow for one name, so the directory
    // can still be created.
    for (const std::size_t length : {19, 20, 21, 60, 250}) {
        const std::string bbs(length, 'd');
        std::filesystem::create_directory(work.path() / bbs);
        std::ofstream(work.path() / bbs / "files.log", std::ios::binary) << july_log;
        const run_result run = run_xferbar({"n", "John_Smith", bbs}, work.path());
        EXPECT_EQ(run.out, text_report(10, 7, 3, 2, 1, 1, "07/01/93", "07/31/93")) << length;
        EXPECT_EQ(run.status, 0) << length;
    }
    // Longer than any path the system can enter: the log of the working directory counts.
    const run_result too_long =
        run_xferbar({"n", "John_Smith", std::string(5000, 'd')}, work.path());
    EXPECT_EQ(too_long.out, text_report(1, 0, 1, 1, 0, 1, "12/01/93", "12/01/93"));
    EXPECT_EQ(too_long.status, 0);
}

// 25 levels of 200 characters: far past PATH_MAX, entered in stretches, as a relative path
// and as an absolute one; a chain that ends short of its last level is no directory
// and leaves the working directory's log to count.
TEST(Run, BbsDirectoriesLongerThanPathMaxAreEntered) {
    const temp_dir work;
    work.write_file("files.log", "931201 John Smith U/L a\r\n");
    test_support::deep_directory deep(work.path(), std::string(200, 'd'), 25);
    deep.write_file("files.log", july_log);
    const std::string relative = deep.relative_path();
    // 25 names of 200 characters and the 24 slashes between them make 5024. With a path below
    // PATH_MAX, 4096 on Linux, the test would pass without trying the entry in stretches.
    ASSERT_GT(relative.size(), 5000u);
    const std::string absolute = work.path().string() + "/" + relative;

    // Repeated slashes mean the same as one, so a path split into stretches must not take the gap
    // between two of them for an empty name or for the root.
    std::string doubled_slashes;
    for (const char c : relative) {
        doubled_slashes += c == '/' ? "//" : std::string(1, c);
    }
    for (const std::string& bbs : {relative, absolute, "./" + relative + "/", doubled_slashes}) {
        const run_result run = run_xferbar({"n", "John_Smith", bbs}, work.path());
        EXPECT_EQ(run.out, text_report(10, 7, 3, 2, 1, 1, "07/01/93", "07/31/93")) << bbs.size();
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
    }
    // Both fail at the last step, "x" because it does not exist and files.log because it is a
    // file, when the levels above can already have been entered. The program must end up back
    // where it started: left in the deep directory it would report that log's 10 transfers instead
    // of 1.
    for (const std::string& missing : {relative + "/x", relative + "/files.log"}) {
        const run_result run = run_xferbar({"n", "John_Smith", missing}, work.path());
        EXPECT_EQ(run.out, text_report(1, 0, 1, 1, 0, 1, "12/01/93", "12/01/93"));
        EXPECT_EQ(run.status, 0);
    }
}

// A failed read is no end of the log: no counts of part of it, the reason for the sysop.
TEST(Run, LogThatCannotBeReadIsAFailure) {
    const temp_dir dir;
    // The link leads to the memory of the process that opens it. The open succeeds, but a read at
    // offset 0 meets an unmapped address and fails with EIO, which gives a read error without a
    // broken disk.
    std::filesystem::create_symlink("/proc/self/mem", dir.path() / "files.log");
    for (const char* mode : {"n", "c"}) {
        const run_result run = run_xferbar({mode, "John_Smith", "."}, dir.path());
        EXPECT_EQ(run.out, cant_read) << mode;
        EXPECT_EQ(run.err, "xferbar: cannot read files.log: Input/output error\n") << mode;
        EXPECT_EQ(run.status, 1) << mode;
    }
}

TEST(Run, OutputThatCannotBeWrittenFailsWithItsReason) {
    struct example {
        test_support::output_to output;
        const char* reason;
    };
    const example examples[] = {
        {test_support::output_to::full_device, "No space left on device"},
        {test_support::output_to::closed, "Bad file descriptor"},
        {test_support::output_to::gone_reader, "Broken pipe"},
    };
    const temp_dir dir;
    dir.write_file("files.log", july_log);
    for (const example& e : examples) {
        for (const char* mode : {"n", "c"}) {
            const run_result run = run_xferbar({mode, "John_Smith", "."}, dir.path(), e.output);
            EXPECT_EQ(run.err, "xferbar: cannot write the report: "s + e.reason + "\n") << mode;
            EXPECT_EQ(run.status, 1) << e.reason << ", mode " << mode;
        }
        // The usage text goes through the same check. Status 1 would come from the bad call
        // anyway, so the line on standard error is what proves that the failed write was noticed.
        const run_result bad_call = run_xferbar({"x"}, dir.path(), e.output);
        EXPECT_EQ(bad_call.err, "xferbar: cannot write the report: "s + e.reason + "\n");
        EXPECT_EQ(bad_call.status, 1);
    }
}

// A FIFO without a writer reads as an empty log at once instead of holding the door.
TEST(Run, LogThatIsAFifoWithoutAWriterIsEmpty) {
    const temp_dir dir;
    ASSERT_EQ(mkfifo((dir.path() / "files.log").c_str(), 0600), 0);
    // An ordinary blocking open for reading would wait here for a writer that never comes.
    const run_result run = run_xferbar({"n", "John_Smith", "."}, dir.path());
    EXPECT_EQ(run.out, text_report(0, 0, 0, 0, 0, 0, "", ""));
    EXPECT_EQ(run.status, 0);
}

// Lines that arrive in parts, split anywhere, count as they would in a file; the door ends
// when the writer closes. The test writes the parts from its own thread while the door runs.
TEST(Run, LogThatIsAFifoIsCountedAsItStreams) {
    const temp_dir dir;
    const std::filesystem::path fifo = dir.path() / "files.log";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Holding both ends lets the first part wait in the FIFO until the door has read it.
    const int both = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    // Opening a FIFO for writing blocks until it has a reader, so this must follow the open of
    // both. Close-on-exec keeps the door from inheriting a write end, which would stop it from
    // ever seeing the end of the log.
    const int writer = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(both, 0);
    ASSERT_GE(writer, 0);
    const std::string_view log = july_log;
    // Neighbouring cuts bound four parts, the second a single byte. They must ascend, since a
    // part's length is the unsigned difference of two of them.
    const std::size_t cuts[] = {0, 70, 71, 200, log.size()};
    const auto send = [&](std::size_t part) {
        const std::string_view bytes = log.substr(cuts[part], cuts[part + 1] - cuts[part]);
        ASSERT_EQ(write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    };
    send(0);
    test_support::spawned_door door(
        {test_support::xferbar_binary, {"n", "John_Smith", "."}, dir.path(), std::nullopt, {}});
    // Starts at 1 so that the loop runs at least once; FIONREAD then gives the bytes still unread.
    // At 0 the door has the FIFO open and has taken the first part. The tries are limited so that
    // a door that never reads cannot hold the test here.
    int waiting = 1;
    for (int tries = 0; waiting > 0 && tries < 10000; ++tries) {
        ioctl(both, FIONREAD, &waiting);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Not earlier, because until the door has opened the FIFO this is its one reader; not later,
    // because it is also a write end and would keep the door from seeing the end.
    close(both);
    for (std::size_t part = 1; part + 1 < std::size(cuts); ++part) {
        // The pause gives the door time to find the FIFO empty with its writer still there, which
        // it must not take for the end of the log.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        send(part);
    }
    // This closes the last write end, which is what lets the door finish; before it, the wait
    // below would run out.
    close(writer);
    EXPECT_EQ(door.wait(std::chrono::seconds(20)), 0);
    EXPECT_EQ(door.out(), text_report(10, 7, 3, 2, 1, 1, "07/01/93", "07/31/93"));
}

// The counts belong to the log in examples/bbs under the source directory, so a change to that
// sample needs new numbers here.
TEST(Run, SampleBbsTextReport) {
    const run_result run = run_xferbar({"n", "John_Smith", "examples/bbs"}, XFERBAR_SOURCE_DIR);
    EXPECT_EQ(run.out, text_report(40, 27, 13, 12, 9, 3, "12/01/93", "12/31/93"));
    EXPECT_EQ(run.status, 0);
}

}  // namespace
