#include "report/check/check_name_forms.hpp"

#include <algorithm>
#include <array>

#include "platform/ascii_case.hpp"
#include "platform/text_reader.hpp"
#include "report/check/check_line_feeds.hpp"

namespace report {
namespace {

// Letters in lower case and underscores as spaces: two forms of a name fold alike when
// they differ only so.
constexpr char folded(char ch) {
    return ch == '_' ? ' ' : xferbar::dos::ascii_lower(ch);
}

std::string folded(std::string_view text) {
    std::string result(text.size(), '\0');
    std::transform(text.begin(), text.end(), result.begin(), [](char ch) { return folded(ch); });
    return result;
}

// The door drops the CR of a CR LF and sees no byte after a NUL, which the search does not
// follow; a name without these bytes is not found differently for that.
bool findable(std::string_view name) {
    return !name.empty() &&
           name.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos;
}

// Most lines first, and forms of as many lines in byte order.
void most_lines_first(std::vector<name_form>& forms) {
    std::sort(forms.begin(), forms.end(), [](const name_form& a, const name_form& b) {
        return a.lines != b.lines ? a.lines > b.lines : a.text < b.text;
    });
}

}  // namespace

name_form_finder::name_form_finder(std::string_view name)
    : pattern_(findable(name) ? folded(name) : std::string()) {}

void name_form_finder::take(std::string_view text) {
    if (pattern_.empty()) {
        return;
    }
    given_.append(text);
    folded_.append(folded(text));
    search();
    keep_unfinished_line();
}

void name_form_finder::search() {
    std::size_t counted_to = 0;
    for (std::size_t at = folded_.find(pattern_); at != std::string::npos;
         at = folded_.find(pattern_, at + 1)) {
        line_ += count_line_feeds(std::string_view(folded_).substr(counted_to, at - counted_to));
        counted_to = at;
        note(std::string_view(given_).substr(at, pattern_.size()));
    }
    line_ += count_line_feeds(std::string_view(folded_).substr(counted_to));
}

void name_form_finder::note(std::string_view form) {
    // A line full of one form, such as a name of one letter in a line of that letter, is
    // counted at the cost of a compare for each match after its first.
    if (line_ == last_line_ && form == last_form_) {
        return;
    }
    last_line_ = line_;
    last_form_.assign(form);
    auto entry = forms_.find(form);
    if (entry == forms_.end()) {
        if (forms_.size() == kept_forms) {
            more_ = true;
            return;
        }
        entry = forms_.emplace(std::string(form), tally{}).first;
    }
    tally& counts = entry->second;
    if (counts.last_line != line_) {
        counts.last_line = line_;
        ++counts.lines;
    }
}

// A name holds no line feed, so a match still to come can begin only in the last line, and
// at most one byte short of the name before the end. Those bytes hold no line feed, so
// the lines counted stay right when they are searched again.
void name_form_finder::keep_unfinished_line() {
    const std::size_t line_start = folded_.rfind('\n') + 1;  // 0 when there is none
    const std::size_t tail = pattern_.size() - 1;
    const std::size_t keep_from =
        std::max(line_start, folded_.size() - std::min(tail, folded_.size()));
    given_.erase(0, keep_from);
    folded_.erase(0, keep_from);
}

name_forms name_form_finder::found() const {
    name_forms result;
    for (const auto& [text, counts] : forms_) {
        result.forms.push_back({text, counts.lines});
    }
    most_lines_first(result.forms);
    result.more = more_;
    return result;
}

std::string enigma_drop_file_name(std::string_view name) {
    constexpr std::string_view forbidden = "/?<>\\:*|\"";
    std::string cleaned;
    for (const char ch : name) {
        if (static_cast<unsigned char>(ch) >= ' ' && forbidden.find(ch) == std::string_view::npos) {
            cleaned += ch;
        }
    }
    cleaned.erase(cleaned.find_last_not_of(". ") + 1);
    return cleaned;
}

namespace {

// The forms both finders found, each once: a line that holds both counts for the longer.
name_forms merged(name_forms a, const name_forms& b) {
    for (const name_form& form : b.forms) {
        const auto same = std::find_if(a.forms.begin(), a.forms.end(),
                                       [&form](const name_form& f) { return f.text == form.text; });
        if (same == a.forms.end()) {
            a.forms.push_back(form);
        } else {
            same->lines = std::max(same->lines, form.lines);
        }
    }
    most_lines_first(a.forms);
    a.more = a.more || b.more;
    return a;
}

}  // namespace

name_forms find_name_forms(xferbar::dos::byte_source& log, std::string_view name) {
    const std::string enigma = enigma_drop_file_name(name);
    name_form_finder finder(name);
    name_form_finder enigma_finder(enigma == name ? std::string_view{} : std::string_view(enigma));
    std::array<char, xferbar::dos::file_read_size> buffer{};
    for (;;) {
        const std::size_t n = log.read(buffer.data(), buffer.size());
        if (n == 0) {
            break;
        }
        const std::string_view bytes(buffer.data(), n);
        const std::size_t mark = bytes.find(xferbar::dos::end_of_file_mark);
        finder.take(bytes.substr(0, mark));
        enigma_finder.take(bytes.substr(0, mark));
        if (mark != std::string_view::npos) {
            break;
        }
    }
    return merged(finder.found(), enigma_finder.found());
}

}  // namespace report
