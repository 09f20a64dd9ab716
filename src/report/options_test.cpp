// --help and the manual page name exactly the options that the command line reads.
#include "report/options.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "report/usage_text.hpp"

namespace {

using names = std::set<std::string, std::less<>>;

names names_in_table() {
    names found;
    for (const report::known_option& entry : report::options) {
        found.insert(std::string(report::option_prefix) + std::string(entry.name));
    }
    return found;
}

// The option that `text` begins with: "--" and the letters and hyphens after it.
std::string option_at_start(std::string_view text) {
    if (!text.starts_with(report::option_prefix)) {
        return {};
    }
    const std::size_t end = text.find_first_not_of("abcdefghijklmnopqrstuvwxyz-");
    return std::string(text.substr(0, end));
}

// The lines of `text` from the line `first` to the line before the first that starts with
// `next` (or to the end).
std::vector<std::string> section(const std::string& text, std::string_view first,
                                 std::string_view next) {
    std::istringstream lines(text);
    std::vector<std::string> found;
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (inside && line.starts_with(next)) {
            break;
        }
        if (inside) {
            found.push_back(line);
        }
        inside = inside || line == first;
    }
    return found;
}

// The options --help describes: each on a line of its own in the options' list, two spaces
// in.
names names_in_help() {
    names found;
    constexpr std::string_view indent = "  ";
    for (const std::string& line :
         section(std::string(report::help_text()), "Options, before the arguments:", "A value")) {
        if (line.starts_with(indent)) {
            const std::string name = option_at_start(std::string_view(line).substr(indent.size()));
            if (!name.empty()) {
                found.insert(name);
            }
        }
    }
    return found;
}

// The options the manual page's OPTIONS section has an entry for: the tag line after each
// .TP, such as ".BI \-\-dropfile= file".
names names_in_manual() {
    std::ifstream page(XFERBAR_SOURCE_DIR "/man/xferbar.1.in");
    std::stringstream text;
    text << page.rdbuf();
    names found;
    bool tag_next = false;
    for (std::string line : section(text.str(), ".SH OPTIONS", ".SH ")) {
        if (tag_next) {
            for (std::size_t at = line.find("\\-"); at != std::string::npos;
                 at = line.find("\\-", at)) {
                line.erase(at, 1);
            }
            found.insert(option_at_start(line.substr(std::min(line.find(' '), line.size()) + 1)));
        }
        tag_next = line == ".TP";
    }
    return found;
}

TEST(Options, HelpNamesEveryOptionAndNoOther) {
    EXPECT_EQ(names_in_help(), names_in_table());
}

TEST(Options, TheManualPageHasAnEntryForEveryOptionAndNoOther) {
    const names in_manual = names_in_manual();
    ASSERT_FALSE(in_manual.empty()) << "the manual page has no OPTIONS section";
    EXPECT_EQ(in_manual, names_in_table());
}

}  // namespace
