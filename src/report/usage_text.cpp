/*
 * Holds the program's fixed texts about itself and writes them through the platform's text output.
 * The usage example is written line by line, while the help is one constant text that can be had
 * without printing it. The version comes from the build as a macro, and a build that does not
 * define it stops at the check below instead of producing a program without a version.
 */
#include "report/usage_text.hpp"

#include <xferbar/platform/text_output.hpp>

#ifndef XFERBAR_VERSION
#error "XFERBAR_VERSION must give the project's version"
#endif

namespace report {

// Each line begins with its newline instead of ending with one, so the example starts on a fresh
// line and the cursor stays behind the last explanation. A caller that writes more has to begin
// with a newline of its own.
void print_usage() {
    // The bars in the lines below are placed by column under the three arguments, so a change to
    // the text before %g or between the arguments needs the same shift in all of them. The doubled
    // backslash prints as one character.
    xferbar::dos::write("\nExample usage: C>xferbar %g %u C:\\BBS");
    xferbar::dos::write("\n                          |  |  | ");
    // \xC0 is the lower left corner of a box in code page 437. The space after it also ends the
    // escape: a letter from a to f or a digit there would be read as part of the hexadecimal
    // number. The arguments are explained from right to left, so that the bars still open never
    // cross an explanation.
    xferbar::dos::write("\n                          |  |  \xC0 path to \"files.log\" file");
    xferbar::dos::write("\n                          |  \xC0 user name");
    xferbar::dos::write("\n                          \xC0 graphics [c] or [m] or [n]");
}

std::string_view help_text() {
    // The literals join into one string that lives as long as the program, so the returned view
    // never dangles. Each line needs its own \n, or it runs into the next. The limits are written
    // out as plain text: 36500, 99 and 10 repeat max_days, max_top and default_top from
    // view_options.hpp and have to be changed together with them.
    return "xferbar shows a BBS caller how busy the file areas have been: the transfers,\n"
           "downloads and uploads of the whole BBS and of the caller, counted in the BBS's\n"
           "transfer log files.log, as a text report or as one ANSI screen of bar charts.\n"
           "\n"
           "Usage:\n"
           "  xferbar [OPTIONS] MODE USER_NAME BBS_DIR\n"
           "  xferbar [OPTIONS] --dropfile=FILE [MODE] BBS_DIR\n"
           "  xferbar --help | --version\n"
           "\n"
           "  MODE       c or m: the chart page (ANSI colours, boxes and bars);\n"
           "             n: the text report. Only the first letter counts, in either case.\n"
           "  USER_NAME  the caller's name with _ in place of each space, at most 39\n"
           "             characters.\n"
           "  BBS_DIR    the directory that holds files.log.\n"
           "\n"
           "Options, before the arguments:\n"
           "  --dropfile=FILE  take the caller's name, and the mode unless MODE is given,\n"
           "                   from the BBS's drop file FILE: DOOR32.SYS, DOOR.SYS or\n"
           "                   DORINFOn.DEF, told by its name in any case. The name is\n"
           "                   used as the file holds it: underscores stay.\n"
           "  --real-name      with --dropfile: the caller's real name, not the alias.\n"
           "  --encoding=cp437|utf-8\n"
           "                   the character set of the output: cp437, the default, for\n"
           "                   SyncTERM, NetRunner and BBSes that convert; utf-8 for a\n"
           "                   UTF-8 terminal behind a BBS that passes the bytes on.\n"
           "  --pause[=SECONDS]\n"
           "                   after the page or report, or an error shown instead, wait\n"
           "                   for one key from the caller, or SECONDS (1 to 3600, 60\n"
           "                   when not given), for BBSes that redraw their menu at once\n"
           "                   after a door.\n"
           "  --socket         with --dropfile=DOOR32.SYS: write to the socket that its\n"
           "                   line 2 names, whatever line 1 says and even when standard\n"
           "                   input is a terminal (Talisman, Magicka with stdio = false,\n"
           "                   WWIV in its socket exec mode); with handle -1, standard\n"
           "                   output.\n"
           "  --stdio          write to standard output whatever the drop file names\n"
           "                   (Magicka with stdio = true, WWIV in its STDIO exec mode).\n"
           "  --check          look at the set-up instead of showing the report: say in\n"
           "                   plain text which caller, drop file and files.log the door\n"
           "                   would use, and what stands in the way of the caller's\n"
           "                   counts, such as a missing log or the caller's name only in\n"
           "                   another case. Exit status 0 when the door would show the\n"
           "                   caller's counts, 1 otherwise.\n"
           "  --days=N         count only the transfers dated in the last N days (1 to\n"
           "                   36500), today included.\n"
           "  --since=YYYY-MM-DD\n"
           "                   count only the transfers dated that day or later.\n"
           "  --top[=N]        show the N callers (1 to 99, 10 when not given) with the\n"
           "                   most downloads and with the most uploads, and the\n"
           "                   caller's place in each list.\n"
           "  --format=json    write the counts as one JSON object in UTF-8 instead.\n"
           "  --help           show this text.\n"
           "  --version        show the version.\n"
           "A value can also be the next argument (--dropfile FILE). The first argument\n"
           "that does not begin with -- ends the options.\n"
           "\n"
           "Exit status: 0 after a report, 1 after an error.\n"
           "\n"
           "xferbar-import writes files.log from the logs of Synchronet, WWIV 5, Mystic or\n"
           "ENiGMA: see xferbar-import --help and the manual pages xferbar(1) and\n"
           "xferbar-import(1).\n";
}

void print_help() {
    xferbar::dos::write(help_text());
}

void print_version() {
    // The three pieces are joined at compile time, which works only when XFERBAR_VERSION is
    // defined as a quoted string literal.
    xferbar::dos::write("xferbar " XFERBAR_VERSION "\n");
}

}  // namespace report
