#include "report/check/check_name_forms.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/memory_source.hpp"

namespace report {

// Found forms compare by their bytes and their lines.
bool operator==(const name_form& a, const name_form& b) {
    return a.text == b.text && a.lines == b.lines;
}

}  // namespace report

namespace {

using report::name_form;
using report::name_form_finder;
using report::name_forms;

// The forms found in `text` given in stretches of `step` bytes.
name_forms found_in_steps(std::string_view name, std::string_view text, std::size_t step) {
    name_form_finder finder(name);
    for (std::size_t at = 0; at < text.size(); at += step) {
        finder.take(text.substr(at, step));
    }
    return finder.found();
}

TEST(NameForms, FindsEachFormOnceALineWhereverTheTextIsCut) {
    const std::string log =
        "930701 Mary Jones U/L A.ZIP\r\n"
        "930702 MARY_JONES D/L B.ZIP MARY_JONES\r\n"
        "930703 mary jones D/L C.ZIP\r\n"
        "930704 Mary Jones D/L D.ZIP\n"
        "930705 Maryjones Mary  Jones Mary-Jones D/L E.ZIP\n"
        "930706 Mary Jone\n"
        "s D/L F.ZIP\n"
        "930707 xMARY_JONESx";
    const std::vector<name_form> expected = {
        {"MARY_JONES", 2}, {"Mary Jones", 2}, {"mary jones", 1}};
    for (std::size_t step = 1; step <= log.size(); ++step) {
        const name_forms found = found_in_steps("Mary Jones", log, step);
        EXPECT_EQ(found.forms, expected) << step;
        EXPECT_FALSE(found.more);
    }
}

TEST(NameForms, OverlappingMatchesOfARepeatingName) {
    // "aAaA" holds the name at three places, in two forms, each counted once for its line.
    const name_forms found = found_in_steps("aa", "aAaA\naa\n", 3);
    EXPECT_EQ(found.forms, (std::vector<name_form>{{"Aa", 1}, {"aA", 1}, {"aa", 1}}));
}

TEST(NameForms, ANameFoundNowhere) {
    for (const std::string_view name : {std::string_view(""), std::string_view("a\nb")}) {
        EXPECT_TRUE(found_in_steps(name, "a\nb a b\n", 2).forms.empty());
    }
}

TEST(NameForms, KeepsABoundedNumberOfForms) {
    // Every line another form of a name of ten letters.
    std::string log;
    for (unsigned form = 0; form < 2 * name_form_finder::kept_forms; ++form) {
        std::string line = "abcdefghij";
        for (unsigned bit = 0; bit < line.size(); ++bit) {
            if ((form >> bit) & 1u) {
                line[bit] = static_cast<char>(line[bit] - 'a' + 'A');
            }
        }
        log += line + "\n";
    }
    const name_forms found = found_in_steps("abcdefghij", log, 4096);
    EXPECT_EQ(found.forms.size(), name_form_finder::kept_forms);
    EXPECT_TRUE(found.more);
}

TEST(NameForms, TheLogIsReadUpToACtrlZ) {
    test_support::memory_source log("John Smith\nJOHN SMITH\n\x1Ajohn smith\n");
    const name_forms found = report::find_name_forms(log, "John_Smith");
    EXPECT_EQ(found.forms, (std::vector<name_form>{{"JOHN SMITH", 1}, {"John Smith", 1}}));
}

TEST(NameForms, TheNameAsEnigmaGivesItIsLookedForToo) {
    const struct {
        const char* given;
        const char* cleaned;
    } names[] = {{"Mr*X", "MrX"},    {"a/b?c<d>e", "abcde"}, {"C:\\|\"q\"", "Cq"},
                 {"Dot. . ", "Dot"}, {"\x01Tab\tX", "TabX"}, {"Plain Name", "Plain Name"}};
    for (const auto& n : names) {
        EXPECT_EQ(report::enigma_drop_file_name(n.given), n.cleaned) << n.given;
    }
    // A line that holds both forms counts once for each form; one form found by both
    // searches is listed once.
    test_support::memory_source log("MrX D/L\nmr*x U/L\nMRX and MR*X\nMrX.\n");
    const name_forms found = report::find_name_forms(log, "Mr*X");
    EXPECT_EQ(found.forms,
              (std::vector<name_form>{{"MrX", 2}, {"MR*X", 1}, {"MRX", 1}, {"mr*x", 1}}));
}

}  // namespace
