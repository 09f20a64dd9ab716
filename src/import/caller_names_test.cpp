// The search for other callers' names in a line: the fast search (by first bytes, and by
// windows that skip where no name can start) finds what a plain look at every place of the
// line for every name finds.
#include "import/caller_names.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "import/log_line.hpp"

namespace import {
namespace {

// Every place, every name: the first place where a name other than the caller's own starts
// that reaches past the head and that the head does not hold.
std::size_t plain_first_other(std::string_view line, std::size_t head,
                              const std::vector<std::string>& names, std::string_view own) {
    const std::string own_written = door_caller(own);
    for (std::size_t at = 0; at < line.size(); ++at) {
        for (const std::string& name : names) {
            if (!name.empty() && at + name.size() > head && line.substr(at).starts_with(name) &&
                name != own && name != own_written &&
                line.substr(0, head).find(name) == std::string_view::npos) {
                return at;
            }
        }
    }
    return std::string_view::npos;
}

// Names and lines of few letters, so that names overlap, repeat and hide in each other.
std::string random_text(std::mt19937& random, std::size_t size) {
    constexpr std::string_view letters = "abAB U/L";
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += letters[letter(random)];
    }
    return text;
}

TEST(CallerNames, FindsWhatALookAtEveryPlaceFinds) {
    std::mt19937 random(20251225);
    struct name_sizes {
        const char* what;
        std::size_t shortest;
        std::size_t longest;
    } sizes[] = {
        {"one-letter names among others", 1, 6},
        {"short names, looked for at every place", 2, 3},
        {"longer names, looked for a window at a time", 4, 9},
        {"long names only", 12, 20},
    };
    for (const name_sizes& s : sizes) {
        std::uniform_int_distribution<std::size_t> name_size(s.shortest, s.longest);
        for (int set = 0; set < 40; ++set) {
            std::vector<std::string> names;
            for (int n = 0; n < 12; ++n) {
                names.push_back(random_text(random, name_size(random)));
            }
            std::vector<std::string> all = names;
            for (const std::string& name : names) {
                all.push_back(door_caller(name));
            }
            const std::vector<std::string_view> views(names.begin(), names.end());
            const caller_names callers(views);
            for (int line_number = 0; line_number < 200; ++line_number) {
                const std::string line = random_text(random, 30 + line_number % 48);
                const std::size_t head = line_number % line.size();
                const std::string& own = names[static_cast<std::size_t>(line_number) % 12];
                EXPECT_EQ(callers.first_other(line, head, own, door_caller(own)),
                          plain_first_other(line, head, all, own))
                    << s.what << ": '" << line << "' head " << head << " own '" << own << "'";
            }
        }
    }
}

TEST(CallerNames, NoCallersCutNothing) {
    const caller_names none;
    EXPECT_EQ(none.first_other("991231 Bob D/L Ann.zip", 14, "Bob", "Bob"), std::string_view::npos);
}

}  // namespace
}  // namespace import
