/*
 * Walks one call through the door's steps and prints a sentence for each finding: the caller from
 * the command line or a drop file, then the BBS directory, then the log in it. The steps share one
 * flag, set by what stands in the way of the counts; the walk goes on regardless, and the flag
 * decides the closing sentence and the exit status. The drop file is read before the directory is
 * entered, so that a relative path to it still holds, and the log is opened by its bare name
 * afterwards. When the scan finds nothing for the caller, the log is read again for other forms of
 * the name.
 */
#include "report/check/check.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "files_log/files_log.hpp"
#include "files_log/import_formats.hpp"
#include "platform/byte_source.hpp"
#include "platform/exit_status.hpp"
#include "report/check/check_lines.hpp"
#include "report/check/check_log.hpp"
#include "report/check/check_name_forms.hpp"
#include "report/drop_file.hpp"
#include "report/enter_directory.hpp"
#include "report/message.hpp"
#include "report/xferbar.hpp"

namespace report {
namespace {

using xferbar::dos::exit_failure;
using xferbar::dos::exit_success;

// The forms of a name listed, of the ones found; the rest are only counted.
constexpr std::size_t listed_forms = 10;

// The caller as the later steps need them: the name in the form the scan is given, with
// underscores already turned to spaces if it came from the command line, and a mode that is
// settled.
struct checked_caller {
    std::string name;
    report_mode mode;
};

constexpr char ascii_upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// The drop file's kind is told by its name in any case, so a file that gave a caller is
// of the kind its name says in upper case: DOOR32.SYS, DOOR.SYS or DORINFO1.DEF.
std::string kind_of_drop_file(std::string_view path) {
    // A path without a slash is taken whole: both "door32.sys" and "/bbs/node1/door32.sys" give
    // DOOR32.SYS.
    const std::size_t slash = path.rfind('/');
    std::string kind(slash == std::string_view::npos ? path : path.substr(slash + 1));
    std::transform(kind.begin(), kind.end(), kind.begin(), ascii_upper);
    return kind;
}

std::string_view mode_name(report_mode mode) {
    return mode == report_mode::chart ? "the chart page" : "the text report";
}

// The text is copied into a string at once, as a later strerror call may overwrite its buffer.
std::string system_error_text(int error) {
    return std::strerror(error);
}

// The working directory's path, or nothing when the system cannot give it.
std::string working_directory() {
    // The buffer grows from 256 bytes to 512, 1024 and so on while getcwd reports ERANGE; another
    // error gives an empty string, which enter_bbs_directory takes as "path unknown".
    std::string path(256, '\0');
    while (::getcwd(path.data(), path.size()) == nullptr) {
        if (errno != ERANGE) {
            return {};
        }
        path.resize(path.size() * 2);
    }
    // The string still has the buffer's length here. Cutting it at getcwd's NUL leaves "/bbs" with
    // 4 characters instead of 256; the rest would otherwise show up in the messages as \x00.
    path.resize(std::char_traits<char>::length(path.c_str()));
    return path;
}

// The set-up of one call, checked step by step as the door takes the steps.
class set_up_check {
  public:
    explicit set_up_check(const command_line& call) : call_(call) {}

    int run() {
        const std::optional<checked_caller> who =
            call_.drop_file == nullptr ? caller_named() : caller_dropped();
        if (who) {
            say({"The door would show ", mode_name(who->mode), "."});
        } else {
            // Whoever returned no caller has set blocked_ already, so the steps that follow can
            // add findings but not change the verdict.
            say({"With a caller, it would go on as follows."});
        }
        // The path returned is for the messages. The log itself is opened by name in the working
        // directory, so this call must come before examine_log.
        const std::string log_path = enter_bbs_directory();
        // Without a caller the scan gets an empty name; the user's counts it then returns are not
        // used, as the next step asks for `who`.
        const log_examination log = examine_log(who ? std::string_view(who->name) : "");
        // describe_log stands first in the condition so that the log is described even when there
        // is no caller.
        if (describe_log(log_path, log) && who) {
            describe_caller_counts(*who, log);
        }
        say({blocked_ ? "So the door would not show the caller's counts."
                      : "So the door would show the caller's counts."});
        return blocked_ ? exit_failure : exit_success;
    }

  private:
    // Returns nothing for a name that is too long. An empty name also blocks the counts but is
    // still returned, so that run() can name the page the door would show.
    std::optional<checked_caller> caller_named() {
        const std::string_view given = call_.user;
        if (given.size() > max_user_length) {
            say({"The caller's name ", in_quotes(given), " has ", decimal(given.size()),
                 " characters: the door takes at most ", decimal(max_user_length),
                 " and would refuse the call."});
            blocked_ = true;
            return std::nullopt;
        }
        // The mode is read without a test: a call without a drop file must carry one.
        checked_caller who{std::string(given), *call_.mode};
        // "John_Smith" becomes "John Smith". Names from a drop file do not get this treatment
        // here.
        std::replace(who.name.begin(), who.name.end(), '_', ' ');
        if (who.name.empty()) {
            say({"The caller's name is empty: every line of the log would count as theirs."});
            blocked_ = true;
        } else if (who.name != given) {
            say({"The caller is ", in_quotes(who.name), ", given on the command line as ",
                 in_quotes(given), "."});
        } else {
            say({"The caller is ", in_quotes(who.name), ", given on the command line."});
        }
        return who;
    }

    std::optional<checked_caller> caller_dropped() {
        // The last argument is true when the command line gave no mode, so that the drop file has
        // to supply it. The return below relies on this: it reads dropped.mode untested in that
        // case.
        drop_file_caller dropped = read_drop_file(call_.drop_file, call_.real_name, !call_.mode);
        if (!dropped.problem.empty()) {
            say({dropped.problem, "."});
            say({"The door would show that line and stop there."});
            blocked_ = true;
            return std::nullopt;
        }
        // With --real-name's flag set, or an empty alias line, the sentence says "the real name in
        // the DOOR.SYS file"; otherwise it says "from the DOOR.SYS file".
        say({"The caller is ", in_quotes(dropped.name),
             call_.real_name || dropped.alias_empty ? ", the real name in the " : ", from the ",
             kind_of_drop_file(call_.drop_file), " file ", in_quotes(call_.drop_file),
             dropped.alias_empty ? ", as its alias line is empty." : "."});
        return checked_caller{std::move(dropped.name), call_.mode ? *call_.mode : *dropped.mode};
    }

    // Enters the directory as the door does and returns where the door looks for the log.
    std::string enter_bbs_directory() {
        const bool entered = enter_directory(call_.bbs_dir);
        // Kept before working_directory() runs, as its getcwd may set errno anew.
        const int error = errno;
        // Asked after the attempt, so it is the directory the log is looked for in whether or not
        // the BBS directory was entered.
        const std::string here = working_directory();
        if (entered) {
            say({"The door enters the BBS directory ", in_quotes(call_.bbs_dir), "."});
        } else {
            say({"The BBS directory ", in_quotes(call_.bbs_dir),
                 " cannot be entered: ", system_error_text(error), "."});
            say({"The door would look for ", files_log::name,
                 " in the directory it is started in instead; here that is ",
                 in_quotes(here.empty() ? "." : here), "."});
            blocked_ = true;
        }
        return here.empty() ? std::string(files_log::name) : message({here, "/", files_log::name});
    }

    // Says what the log holds; false when the door could not read it.
    bool describe_log(const std::string& path, const log_examination& log) {
        // The states that break share the "Can't open" ending below the switch; a readable log and
        // a failed read return by themselves. A new state that only breaks would be reported as a
        // log that cannot be opened.
        switch (log.state) {
            case log_state::read:
                describe_contents(path, log);
                return true;
            case log_state::missing:
                say({"There is no log ", in_quotes(path), "."});
                say({"Make it from the BBS's own logs with xferbar-import(1):"});
                say({"  xferbar-import FORMAT SOURCE ", in_quotes(path)});
                say({"FORMAT is ", files_log::import_format::listed(),
                     ", SOURCE the BBS's log directory."});
                break;
            case log_state::directory:
                say({"The log ", in_quotes(path), " is a directory, not a file."});
                break;
            case log_state::not_opened:
                say({"The log ", in_quotes(path),
                     " cannot be opened: ", system_error_text(log.error), "."});
                break;
            case log_state::read_failed:
                say({"The log ", in_quotes(path), " cannot be read: ", system_error_text(log.error),
                     "."});
                say({"The door would show \"Can't read files.log\" instead of the counts."});
                blocked_ = true;
                return false;
        }
        say({"The door would show \"Can't open files.log\" instead of the counts."});
        blocked_ = true;
        return false;
    }

    void describe_contents(const std::string& path, const log_examination& log) {
        const activity& counts = log.counts;
        // An end mark is described here too: a Ctrl-Z as the very first byte leaves no line to
        // count, however much follows it.
        if (counts.total == 0) {
            say({"The log ", in_quotes(path), " holds no line: the door would show 0 transfers."});
            describe_end_mark(log);
            return;
        }
        // Without a size, as for a log that is no regular file, the sentence shrinks from "has 120
        // bytes in 3 lines" to "has 3 lines".
        const std::string size =
            log.size ? counted(static_cast<std::int64_t>(*log.size), "byte", "bytes") + " in " : "";
        say({"The log ", in_quotes(path), " has ", size, counted(log.lines, "line", "lines"), "."});
        describe_end_mark(log);
        say({"It holds ", counted(counts.total, "transfer", "transfers"), " from ",
             escaped(shown(counts.start_date)), " to ", escaped(shown(counts.end_date)), ": ",
             counted(counts.downloaded, "download", "downloads"), " and ",
             counted(counts.uploaded, "upload", "uploads"), "."});
        // The scan counts pieces and the source counts line feeds, so the two differ once a line
        // needs more than one piece.
        if (counts.total != log.lines) {
            say({"Each of its lines longer than ", decimal(files_log::piece_chars),
                 " characters counts as more than one transfer."});
        }
    }

    // A Ctrl-Z byte ends the log for the door; one at the very end is DOS's end of file,
    // but bytes after it are transfers the door never counts.
    void describe_end_mark(const log_examination& log) {
        // With the mark at offset 100, a size of 101 means that nothing follows and a size of 150
        // that 49 bytes do. The test also keeps the unsigned subtraction below from wrapping,
        // should the mark lie past a size taken before the log grew.
        if (!log.end_mark_at || !log.size || *log.size <= *log.end_mark_at + 1) {
            return;
        }
        const std::uint64_t after = *log.size - *log.end_mark_at - 1;
        say({"A Ctrl-Z byte after ",
             counted(static_cast<std::int64_t>(*log.end_mark_at), "byte", "bytes"),
             " ends it for the door: the ",
             counted(static_cast<std::int64_t>(after), "byte", "bytes"),
             " after it are not counted."});
        blocked_ = true;
    }

    void describe_caller_counts(const checked_caller& who, const log_examination& log) {
        const activity& counts = log.counts;
        // Both cases have had their sentence by now, and an empty name gives nothing to search
        // for.
        if (counts.total == 0 || who.name.empty()) {
            return;
        }
        if (counts.user_total > 0) {
            say({counted(counts.user_total, "transfer holds", "transfers hold"), " the name ",
                 in_quotes(who.name), ": ",
                 counted(counts.user_downloaded, "download", "downloads"), " and ",
                 counted(counts.user_uploaded, "upload", "uploads"), "."});
            return;
        }
        // The first reading is used up, so the log is opened afresh. This costs a second pass over
        // the whole file, taken only when the scan found no transfer for the caller.
        xferbar::dos::input_file again(files_log::name);
        describe_other_forms(who.name, find_name_forms(again, who.name));
    }

    // Finding no other form leaves blocked_ as it was, since a caller without transfers is no
    // fault of the set-up; finding one sets it, as the log then seems to know the caller under a
    // name the door does not match.
    void describe_other_forms(const std::string& name, const name_forms& found) {
        const std::string enigma = enigma_drop_file_name(name);
        if (found.forms.empty()) {
            // The forms looked for, and the BBSes whose drop files give them.
            if (enigma != name) {
                say({"No transfer holds ", in_quotes(name),
                     ", in any case (WWIV's drop files give names in upper case), with _ for "
                     "spaces, or as ",
                     in_quotes(enigma),
                     " (ENiGMA's drop files give names without the characters a file name "
                     "cannot hold)."});
            } else {
                say({"No transfer holds ", in_quotes(name),
                     ", in any case (WWIV's drop files give names in upper case) or with _ for "
                     "spaces."});
            }
            say({"The door would show 0 transfers for the caller: right if they made none."});
            return;
        }
        say({"No transfer holds ", in_quotes(name), " in this case and with these spaces."});
        say({"The log holds it as:"});
        // The forms come sorted by their number of lines, so those listed are the most frequent.
        for (std::size_t i = 0; i < found.forms.size() && i < listed_forms; ++i) {
            list_form(name, enigma, found.forms[i]);
        }
        if (found.forms.size() > listed_forms || found.more) {
            // With 14 forms, 10 are listed and 4 are left. The min gives 0 instead of a wrapped
            // subtraction when `more` is set but no more than ten forms were kept.
            const std::size_t unlisted =
                found.forms.size() - std::min(found.forms.size(), listed_forms);
            say({"  and ", found.more ? "more than " : "",
                 counted(static_cast<std::int64_t>(unlisted), "other form", "other forms")});
        }
        say({"The door counts only the lines that hold the name exactly as it is given."});
        blocked_ = true;
    }

    static void list_form(const std::string& name, const std::string& enigma,
                          const name_form& form) {
        say({"  ", in_quotes(form.text), " in ", counted(form.lines, "line", "lines"),
             form_source(name, enigma, form.text)});
    }

    // Why the log may hold `form` of `name`: how the door misses the name itself, or the BBS
    // whose drop files give it so.
    static std::string_view form_source(const std::string& name, const std::string& enigma,
                                        std::string_view form) {
        // The name itself is found only where the door does not see it whole: across the end
        // of one of the pieces of 79 characters it reads a long line in, or after a NUL byte,
        // where its reading of the piece stops.
        if (form == name) {
            return ", where the door misses it: across a piece end or after a NUL byte";
        }
        if (form == enigma) {
            return ", as ENiGMA's drop files give the name";
        }
        // Digits, spaces and punctuation do not count against upper case. A form that still has a
        // small letter gets no explanation.
        const bool upper =
            std::none_of(form.begin(), form.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
        return upper ? ", as WWIV's drop files give the name" : "";
    }

    // Held by reference, so the command line must outlive the check.
    const command_line& call_;
    // Set by any step and never cleared, so one obstacle is enough for the failure status.
    bool blocked_ = false;
};

}  // namespace

// The process stays in the BBS directory afterwards if that could be entered.
int check_set_up(const command_line& call) {
    return set_up_check(call).run();
}

}  // namespace report
