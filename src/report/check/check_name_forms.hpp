// The forms of a caller's name that the log holds when the door finds the name in no line:
// the same letters in another case (WWIV gives every name in upper case), underscores where
// the name has spaces (and the other way round), or the name as ENiGMA½ cleans it, which
// the door's exact match does not count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_source.hpp"

namespace report {

struct name_form {
    std::string text;    // as the log holds it
    std::int64_t lines;  // how many lines hold it
};

struct name_forms {
    // Most lines first, and forms of as many lines in byte order.
    std::vector<name_form> forms;
    // Whether the log held more forms than were kept.
    bool more = false;
};

// Looks for the name in text given a stretch at a time, lines ending in line feeds.
class name_form_finder {
  public:
    // The distinct forms it keeps: a log can hold no more forms than it has lines, and a
    // hostile one would otherwise hold memory without bound.
    static constexpr std::size_t kept_forms = 256;

    // A name that is empty or holds a line feed, a CR or a NUL is found nowhere.
    explicit name_form_finder(std::string_view name);

    void take(std::string_view text);

    name_forms found() const;

  private:
    void search();
    void note(std::string_view form);
    void keep_unfinished_line();

    struct tally {
        std::int64_t lines = 0;
        std::int64_t last_line = -1;
    };

    std::string pattern_;
    // The text not yet searched through, as given and folded.
    std::string given_;
    std::string folded_;
    // The line the text starts in, counted from 0.
    std::int64_t line_ = 0;
    std::map<std::string, tally, std::less<>> forms_;
    // The form of the last match, and its line.
    std::string last_form_;
    std::int64_t last_line_ = -1;
    bool more_ = false;
};

// The name as ENiGMA½'s drop files and the door's command line give it: without the
// characters a file's name cannot hold (/ ? < > \ : * | " and control characters) and
// without dots and spaces at its end, so "Mr*X" is "MrX".
std::string enigma_drop_file_name(std::string_view name);

// Reads the whole log (up to a Ctrl-Z byte, as the door does) and finds the forms of
// `name` in it, and those of the name as ENiGMA½ gives it where that differs.
name_forms find_name_forms(xferbar::dos::byte_source& log, std::string_view name);

}  // namespace report
