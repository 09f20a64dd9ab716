// The built program's set-up check, xferbar --check, on the set-ups a sysop meets: a good
// one, a caller without transfers, a missing log, a directory that cannot be entered, a
// name the log holds only in another case or with underscores, a drop file that gives no
// caller. Whole outputs compared byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files_log/files_log.hpp"
#include "support/fixture_logs.hpp"
#include "support/report_bytes.hpp"
#include "support/run_program.hpp"

namespace {

using test_support::july_log;
using test_support::run_result;
using test_support::run_xferbar;
using test_support::temp_dir;
using test_support::text_report;

// A BBS as a door sees it: the drop file in node1/, the log in bbs/, the door started from
// the directory above them.
class bbs_setup {
  public:
    // Makes the two directories but no file: a test that prepares nothing more has a BBS directory
    // that can be entered and no log in it, which the missing-log case relies on.
    bbs_setup() {
        std::filesystem::create_directory(dir_.path() / "node1");
        std::filesystem::create_directory(dir_.path() / "bbs");
    }

    // The name is relative to the directory above node1/ and bbs/, so the same call can place a
    // log where it belongs ("bbs/files.log") or where the door starts ("files.log").
    void write(const std::string& name, const std::string& bytes) const {
        dir_.write_file(name, bytes);
    }

    run_result run(const std::vector<std::string>& args) const {
        return run_xferbar(args, dir_.path());
    }

    // The directory as the program names it once it has entered it: symbolic links
    // resolved.
    std::string where() const { return std::filesystem::canonical(dir_.path()).string(); }

  private:
    temp_dir dir_;
};

// `lines` each ended by a bare line feed, with {dir} for the BBS's directory.
std::string check_text(const std::vector<std::string>& lines, const std::string& dir) {
    std::string text;
    for (const std::string& line : lines) {
        std::string filled = line;
        // After a replacement the search goes on from where the inserted path begins, so a line
        // may hold the mark more than once. The loop ends only if the path itself does not contain
        // "{dir}".
        for (std::size_t at = filled.find("{dir}"); at != std::string::npos;
             at = filled.find("{dir}", at)) {
            filled.replace(at, 5, dir);
        }
        text += filled + "\n";
    }
    return text;
}

std::string crlf_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// A DOOR32.SYS as WWIV and Synchronet write it, with the alias on line 7.
std::string door32(const std::string& alias, const std::string& emulation = "1") {
    return crlf_lines(
        {"2", "5", "38400", "Cool BBS", "17", "Real Name", alias, "100", "60", emulation, "1"});
}

// Taken from the log itself, so the byte count follows when the fixture changes. It must stay
// above july_log_line, which copies it: globals of one file are initialised in the order they are
// defined.
const std::string july_size = std::to_string(july_log.size());

const std::string july_counts =
    "It holds 10 transfers from 07/01/93 to 07/31/93: 7 downloads and 3 uploads.";

// Still holds {dir} and so must pass through check_text before it is compared. The size follows
// july_log, but the 10 lines are a fixed number.
const std::string july_log_line =
    "The log \"{dir}/bbs/files.log\" has " + july_size + " bytes in 10 lines.";

const std::string enters_bbs = "The door enters the BBS directory \"bbs\".";
// The closing line goes with the exit status: in this file each report that ends with this one
// expects status 0, and each that ends with counts_not_shown expects 1.
const std::string counts_shown = "So the door would show the caller's counts.";
const std::string counts_not_shown = "So the door would not show the caller's counts.";

// One row of the table test: prepare fills a fresh BBS, args are run in it, and expected is the
// whole output, one element a line, without line ends. The rows are braced lists, so the order of
// the fields matters.
struct set_up {
    const char* what;
    std::function<void(const bbs_setup&)> prepare;
    std::vector<std::string> args;
    std::vector<std::string> expected;
    int status;
};

// One caller's name in several forms, twice in one line.
const std::string cool_dude_log =
    "930701 Cool Dude U/L A.ZIP\r\n"
    "930702 COOL DUDE D/L B.ZIP\r\n"
    "930703 Cool Dude D/L C.ZIP, Cool Dude's\r\n"
    "930704 cool dude D/L D.ZIP\r\n";

void july_in_bbs(const bbs_setup& bbs) {
    bbs.write("bbs/files.log", july_log);
}

TEST(Check, SaysWhatTheDoorWouldUseAndWhatStandsInTheWay) {
    // The reports keep one order: the caller, the page, the directory, the log, its counts, the
    // caller's transfers, the conclusion. A failure early on does not end the report: where the
    // caller or the directory is no good, the log is still examined.
    const set_up set_ups[] = {
        {"a good set-up",
         july_in_bbs,
         {"--check", "n", "John_Smith", "bbs"},
         {"The caller is \"John Smith\", given on the command line as \"John_Smith\".",
          "The door would show the text report.", enters_bbs, july_log_line, july_counts,
          "2 transfers hold the name \"John Smith\": 1 download and 1 upload.", counts_shown},
         0},
        {"a caller without transfers",
         july_in_bbs,
         {"--check", "c", "Jimi", "bbs"},
         {"The caller is \"Jimi\", given on the command line.",
          "The door would show the chart page.", enters_bbs, july_log_line, july_counts,
          "No transfer holds \"Jimi\", in any case (WWIV's drop files give names in upper case) "
          "or with _ for spaces.",
          "The door would show 0 transfers for the caller: right if they made none.", counts_shown},
         0},
        {"WWIV's upper-case name",
         [](const bbs_setup& bbs) {
             july_in_bbs(bbs);
             bbs.write("node1/DOOR32.SYS", door32("MARY JONES"));
         },
         {"--check", "--dropfile=node1/DOOR32.SYS", "bbs"},
         {"The caller is \"MARY JONES\", from the DOOR32.SYS file \"node1/DOOR32.SYS\".",
          "The door would show the chart page.", enters_bbs, july_log_line, july_counts,
          "No transfer holds \"MARY JONES\" in this case and with these spaces.",
          "The log holds it as:", "  \"Mary Jones\" in 3 lines",
          "The door counts only the lines that hold the name exactly as it is given.",
          counts_not_shown},
         1},
        {"underscores and cases, each form counted once a line, most lines first",
         [](const bbs_setup& bbs) {
             // "Cool Dude" stands in the first and third lines, twice in the third, which still
             // counts once: 2 lines. The other two forms have 1 line each. The alias with its
             // underscore matches none of them exactly, so the status is 1 though all 4 transfers
             // are near matches.
             bbs.write("bbs/files.log", cool_dude_log);
             bbs.write("node1/door32.sys", door32("cool_dude", "0"));
         },
         {"--check", "--dropfile", "node1/door32.sys", "bbs"},
         {"The caller is \"cool_dude\", from the DOOR32.SYS file \"node1/door32.sys\".",
          "The door would show the text report.", enters_bbs,
          "The log \"{dir}/bbs/files.log\" has " + std::to_string(cool_dude_log.size()) +
              " bytes in 4 lines.",
          "It holds 4 transfers from 07/01/93 to 07/04/93: 3 downloads and 1 upload.",
          "No transfer holds \"cool_dude\" in this case and with these spaces.",
          "The log holds it as:", "  \"Cool Dude\" in 2 lines",
          "  \"COOL DUDE\" in 1 line, as WWIV's drop files give the name",
          "  \"cool dude\" in 1 line",
          "The door counts only the lines that hold the name exactly as it is given.",
          counts_not_shown},
         1},
        {"ENiGMA's name cleaned for a file name",
         [](const bbs_setup& bbs) {
             // Each line is 20 characters and a CRLF, so the log has 2 * 22 = 44 bytes. Without
             // its asterisk the alias "Mr*X" is "MrX", the form of the first line; in upper case
             // that is "MRX", the form of the second. Both are listed with the kind of drop file
             // that would give them.
             bbs.write("bbs/files.log", "930701 MrX U/L A.ZIP\r\n930702 MRX D/L B.ZIP\r\n");
             bbs.write("node1/door32.sys", door32("Mr*X", "0"));
         },
         {"--check", "--dropfile", "node1/door32.sys", "bbs"},
         {"The caller is \"Mr*X\", from the DOOR32.SYS file \"node1/door32.sys\".",
          "The door would show the text report.", enters_bbs,
          "The log \"{dir}/bbs/files.log\" has 44 bytes in 2 lines.",
          "It holds 2 transfers from 07/01/93 to 07/02/93: 1 download and 1 upload.",
          "No transfer holds \"Mr*X\" in this case and with these spaces.",
          "The log holds it as:", "  \"MRX\" in 1 line, as WWIV's drop files give the name",
          "  \"MrX\" in 1 line, as ENiGMA's drop files give the name",
          "The door counts only the lines that hold the name exactly as it is given.",
          counts_not_shown},
         1},
        {"a missing log",
         [](const bbs_setup&) {},
         {"--check", "n", "John_Smith", "bbs"},
         {"The caller is \"John Smith\", given on the command line as \"John_Smith\".",
          "The door would show the text report.", enters_bbs,
          "There is no log \"{dir}/bbs/files.log\".",
          "Make it from the BBS's own logs with xferbar-import(1):",
          "  xferbar-import FORMAT SOURCE \"{dir}/bbs/files.log\"",
          "FORMAT is synchronet, wwiv, mystic or enigma, SOURCE the BBS's log directory.",
          "The door would show \"Can't open files.log\" instead of the counts.", counts_not_shown},
         1},
        {"a directory that cannot be entered, another log where the door starts",
         [](const bbs_setup& bbs) { bbs.write("files.log", july_log); },
         {"--check", "n", "John_Smith", "bsb"},
         {"The caller is \"John Smith\", given on the command line as \"John_Smith\".",
          "The door would show the text report.",
          "The BBS directory \"bsb\" cannot be entered: No such file or directory.",
          "The door would look for files.log in the directory it is started in instead; "
          "here that is \"{dir}\".",
          "The log \"{dir}/files.log\" has " + july_size + " bytes in 10 lines.", july_counts,
          "2 transfers hold the name \"John Smith\": 1 download and 1 upload.", counts_not_shown},
         1},
        {"a log that is a directory",
         [](const bbs_setup& bbs) {
             // A directory with the log's name exists, so a test for existence alone would take it
             // for a log. The report tells it apart from a missing one and gives no import advice.
             std::filesystem::create_directory(std::filesystem::path(bbs.where()) / "bbs" /
                                               "files.log");
         },
         {"--check", "n", "John_Smith", "bbs"},
         {"The caller is \"John Smith\", given on the command line as \"John_Smith\".",
          "The door would show the text report.", enters_bbs,
          "The log \"{dir}/bbs/files.log\" is a directory, not a file.",
          "The door would show \"Can't open files.log\" instead of the counts.", counts_not_shown},
         1},
        {"a drop file that gives no caller, the log still looked at",
         [](const bbs_setup& bbs) {
             july_in_bbs(bbs);
             bbs.write("node1/door32.sys", crlf_lines({"2", "5", "38400", "Cool BBS", "17"}));
         },
         {"--check", "--dropfile=node1/door32.sys", "bbs"},
         {"Can't read node1/door32.sys: it has no line 7 (the caller's alias).",
          "The door would show that line and stop there.",
          "With a caller, it would go on as follows.", enters_bbs, july_log_line, july_counts,
          counts_not_shown},
         1},
        {"an empty alias: the real name",
         [](const bbs_setup& bbs) {
             july_in_bbs(bbs);
             bbs.write("node1/door32.sys", door32("   ", "0"));
         },
         {"--check", "--dropfile=node1/door32.sys", "bbs"},
         {"The caller is \"Real Name\", the real name in the DOOR32.SYS file "
          "\"node1/door32.sys\", as its alias line is empty.",
          "The door would show the text report.", enters_bbs, july_log_line, july_counts,
          "No transfer holds \"Real Name\", in any case (WWIV's drop files give names in upper "
          "case) "
          "or with _ for spaces.",
          "The door would show 0 transfers for the caller: right if they made none.", counts_shown},
         0},
        {"a name with a control character, shown escaped",
         [](const bbs_setup& bbs) {
             // The alias holds a real ESC byte, followed by "[2J". Printed as it is, it would
             // clear the sysop's terminal, so the report must show it as the four characters \x1B.
             // The form cleaned for file names loses the byte and leaves "Mary[2J".
             july_in_bbs(bbs);
             bbs.write("node1/door32.sys", door32("Mary\x1B[2J"));
         },
         {"--check", "--dropfile=node1/door32.sys", "bbs"},
         {"The caller is \"Mary\\x1B[2J\", from the DOOR32.SYS file \"node1/door32.sys\".",
          "The door would show the chart page.", enters_bbs, july_log_line, july_counts,
          "No transfer holds \"Mary\\x1B[2J\", in any case (WWIV's drop files give names in upper "
          "case), with _ for spaces, or as \"Mary[2J\" (ENiGMA's drop files give names without "
          "the characters a file name cannot hold).",
          "The door would show 0 transfers for the caller: right if they made none.", counts_shown},
         0},
        {"an empty name and an empty log",
         [](const bbs_setup& bbs) { bbs.write("bbs/files.log", ""); },
         {"--check", "n", "", "bbs"},
         {"The caller's name is empty: every line of the log would count as theirs.",
          "The door would show the text report.", enters_bbs,
          "The log \"{dir}/bbs/files.log\" holds no line: the door would show 0 transfers.",
          counts_not_shown},
         1},
        {"a name too long",
         july_in_bbs,
         {"--check", "n", std::string(40, 'x'), "bbs"},
         {"The caller's name \"" + std::string(40, 'x') +
              "\" has 40 characters: the door takes at most 39 and would refuse the call.",
          "With a caller, it would go on as follows.", enters_bbs, july_log_line, july_counts,
          counts_not_shown},
         1},
    };
    for (const set_up& example : set_ups) {
        SCOPED_TRACE(example.what);
        // Made anew for each row: the missing-log row would fail if a log from an earlier row were
        // still there.
        const bbs_setup bbs;
        example.prepare(bbs);
        const run_result checked = bbs.run(example.args);
        // where() must be the resolved path: if the temporary directory lies behind a symbolic
        // link, the program prints the resolved name and an unresolved one would not match.
        EXPECT_EQ(checked.out, check_text(example.expected, bbs.where()));
        EXPECT_EQ(checked.err, "");
        EXPECT_EQ(checked.status, example.status);
    }
}

// The door reads a line in pieces of 79 characters, and a transfer counts only where a
// piece holds the whole name; a Ctrl-Z byte ends its reading.
TEST(Check, TellsWhatTheDoorsReadingOfTheLogLeavesOut) {
    const bbs_setup bbs;
    // "John" ends the line's first piece, " Smith" begins the second.
    const std::string date = "930702 ";
    // With pieces of 79 characters the dots number 79 - 7 - 4 = 68: the 7 of the date, the dots
    // and "John" fill the first piece exactly. One dot more or less and the cut would fall
    // elsewhere in the name.
    const std::string cut_line = date + std::string(files_log::piece_chars - date.size() - 4, '.') +
                                 "John Smith D/L X.ZIP\n";
    // Three lines but four transfers, since cut_line gives two pieces. A piece without U/L counts
    // as a download, so both of its pieces do; with the D/L of the third line and the U/L of the
    // first that makes 3 downloads and 1 upload.
    const std::string read =
        "930701 John Smith U/L A.ZIP\n" + cut_line + "930703 Mary Jones D/L B.ZIP\n";
    // Would add a download for John Smith if it were read, so the expected 0 downloads show that
    // reading stops at the Ctrl-Z.
    const std::string unread = "930704 John Smith D/L C.ZIP\n";
    bbs.write("bbs/files.log", read + "\x1A" + unread);
    const run_result checked = bbs.run({"--check", "n", "John_Smith", "bbs"});
    // The size is that of the whole file, the 1 standing for the Ctrl-Z byte itself, while lines
    // and transfers are counted only up to it.
    const std::string expected = check_text(
        {"The caller is \"John Smith\", given on the command line as \"John_Smith\".",
         "The door would show the text report.", enters_bbs,
         "The log \"{dir}/bbs/files.log\" has " + std::to_string(read.size() + 1 + unread.size()) +
             " bytes in 3 lines.",
         "A Ctrl-Z byte after " + std::to_string(read.size()) +
             " bytes ends it for the door: the " + std::to_string(unread.size()) +
             " bytes after it are not counted.",
         "It holds 4 transfers from 07/01/93 to 07/03/93: 3 downloads and 1 upload.",
         "Each of its lines longer than 79 characters counts as more than one "
         "transfer.",
         "1 transfer holds the name \"John Smith\": 0 downloads and 1 upload.", counts_not_shown},
        bbs.where());
    EXPECT_EQ(checked.out, expected);
    // One transfer is found, yet the status is 1: the count leaves out lines that hold the name.
    EXPECT_EQ(checked.status, 1);
    // The counts the door shows for the same call.
    EXPECT_EQ(bbs.run({"n", "John_Smith", "bbs"}).out,
              text_report(4, 3, 1, 1, 0, 1, "07/01/93", "07/03/93"));

    // With the name only where a piece ends or after a NUL byte, those lines are listed with
    // the name as it is.
    const std::string after_nul = std::string("930703 U/L\0", 11) + " John Smith\n";
    // The length 11 given for after_nul keeps its NUL byte, which would otherwise end the literal
    // at 10 characters. The name then stands after the NUL, where the door's search misses it,
    // while the U/L before it still counts as an upload: 2 pieces of cut_line and this line make 3
    // transfers.
    bbs.write("bbs/files.log", cut_line + after_nul);
    const run_result cut = bbs.run({"--check", "n", "John_Smith", "bbs"});
    EXPECT_EQ(
        cut.out,
        check_text({"The caller is \"John Smith\", given on the command line as "
                    "\"John_Smith\".",
                    "The door would show the text report.", enters_bbs,
                    "The log \"{dir}/bbs/files.log\" has " +
                        std::to_string(cut_line.size() + after_nul.size()) + " bytes in 2 lines.",
                    "It holds 3 transfers from 07/02/93 to 07/03/93: 2 downloads and 1 "
                    "upload.",
                    "Each of its lines longer than 79 characters counts as more than one "
                    "transfer.",
                    "No transfer holds \"John Smith\" in this case and with these spaces.",
                    "The log holds it as:",
                    "  \"John Smith\" in 2 lines, where the door misses it: across a "
                    "piece end or after a NUL byte",
                    "The door counts only the lines that hold the name exactly as it is "
                    "given.",
                    counts_not_shown},
                   bbs.where()));
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(bbs.run({"n", "John_Smith", "bbs"}).out,
              text_report(3, 2, 1, 0, 0, 0, "07/02/93", "07/03/93"));
}

TEST(Check, AWrongCallIsAUsageErrorAsWithoutIt) {
    const bbs_setup bbs;
    const run_result wrong = bbs.run({"--check", "n", "John_Smith"});
    EXPECT_EQ(wrong.status, 1);
    // rfind with position 0 can match only at the start, so this asks whether the output begins
    // with the message and the usage text follows at once.
    EXPECT_EQ(wrong.out.rfind("Expected 3 arguments (MODE USER_NAME BBS_DIR) after the options, "
                              "got 2.\r\nExample usage:",
                              0),
              0u);
}

TEST(Check, HelpNamesTheCheckAndTheImport) {
    const bbs_setup bbs;
    const run_result help = bbs.run({"--help"});
    for (const char* named : {"--check", "xferbar-import"}) {
        EXPECT_NE(help.out.find(named), std::string::npos) << named;
    }
}

}  // namespace
