// A transfer's line in files.log: one piece for the door, whatever the names hold.
#include "import/log_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "files_log/files_log.hpp"

namespace import {
namespace {

// Builds a transfer from the parts that shape its line. The date is fixed, so every expected line
// starts with "990704". `minutes` counts from midnight: 64 is shown as 01:04 and 600 as 10:00,
// while the default of -1 leaves the clock out.
transfer made(direction dir, std::string caller, std::string file, int minutes = -1) {
    transfer t;
    t.date = {1999, 7, 4};
    t.shown_minutes = minutes;
    t.caller = std::move(caller);
    t.dir = dir;
    t.file = std::move(file);
    return t;
}

// No other callers are passed here, so file names change only through control characters, the
// upload marker in a download, and the cut. The long cases pin the limit of 78 characters from
// both sides: a caller of 67 letters gives 7 + 67 + 4 = 78 and still has a line without its file,
// and one of 68 gives 79 and has none. With 63 letters the clock would make the head 80, so the
// clock goes first and "X.Z" fills the line to 78.
TEST(LogLine, FormsAndCuts) {
    // With the 28 characters of "990704 10:00 Mary Jones U/L " before it, only 50 of these 60 fit,
    // so the digits added after them must never show in the line.
    const std::string sixty(60, 'F');
    struct line_case {
        const char* what;
        transfer t;
        // Empty where the transfer must have no line at all, which is a different result from an
        // empty line.
        std::optional<std::string> line;
    } cases[] = {
        {"an upload with time and file", made(direction::upload, "Mary Jones", "A.ZIP", 64),
         "990704 01:04 Mary Jones U/L A.ZIP"},
        {"a download without time or file", made(direction::download, "Bob", ""), "990704 Bob D/L"},
        {"a download's file that holds the upload marker",
         made(direction::download, "Bob", "U/LU/L.ZIP"), "990704 Bob D/L U_LU_L.ZIP"},
        {"an upload's file keeps it", made(direction::upload, "Bob", "U/L.ZIP"),
         "990704 Bob U/L U/L.ZIP"},
        {"a caller's name holding the upload marker keeps a download one",
         made(direction::download, "U/L Bob U/L", "A.ZIP"), "990704 U L Bob U L D/L A.ZIP"},
        {"and an upload one upload", made(direction::upload, "Bob U/L", "A.ZIP"),
         "990704 Bob U L U/L A.ZIP"},
        {"a download marker in a caller's name stays", made(direction::upload, "D/L Dan", ""),
         "990704 D/L Dan U/L"},
        {"control characters in names", made(direction::upload, "Bo\x1A", "A\r\nB"),
         "990704 Bo? U/L A??B"},
        {"and past the first eight bytes of a long one, in every byte below a space",
         made(direction::download, "Mary Jones\x01", "LONGNAME_\x1F.ZIP\t\x7F\x80 \x19!"),
         "990704 Mary Jones? D/L LONGNAME_?.ZIP?\x7F\x80 ?!"},
        {"a long file name cut to 78 characters",
         made(direction::upload, "Mary Jones", sixty + "0123456789", 600),
         "990704 10:00 Mary Jones U/L " + sixty.substr(0, 50)},
        {"a caller's name that leaves no room for the time",
         made(direction::download, std::string(63, 'N'), "X.ZIP", 600),
         "990704 " + std::string(63, 'N') + " D/L X.Z"},
        {"nor for a file", made(direction::download, std::string(67, 'N'), "X.ZIP"),
         "990704 " + std::string(67, 'N') + " D/L"},
        {"a caller's name too long for one piece",
         made(direction::download, std::string(68, 'N'), ""), std::nullopt},
    };
    for (const line_case& c : cases) {
        const auto line = log_line(c.t);
        // Compares optionals, so a missing line matches only an expected nullopt and fails against
        // a text without being read.
        EXPECT_EQ(line, c.line) << c.what;
        if (line) {
            // With CR LF the door reads it as one piece ending in its LF.
            EXPECT_LE(line->size() + 1, files_log::piece_chars) << c.what;
        }
    }
}

// Each expected line shows both what is changed and what must stay. The door's match is on exact
// case and also inside words: "ANN.ZIP" is left alone, but "NeoGeo" holds "Neo".
TEST(LogLine, AnotherCallersNameInAFileNameIsDisarmedAndTheNameKeptWhole) {
    // The names are chosen to collide. "L X" matches across the marker's L and the space before
    // "X.zip", where only the X may change. Lowering the N of "Neo" would give "neo", also a
    // caller, so the name is cut there. Raising "u" in "u/L.txt" forms an upload marker, whose
    // slash must then become an underscore.
    const std::vector<std::string_view> callers{"Mary Jones", "Ann",  "Bob", "L X", "Ann Lee",
                                                "Sam U/L",    "1999", "Neo", "neo", "u"};
    struct line_case {
        const char* what;
        transfer t;
        // Not optional, unlike in the test above: every case here must give a line, and a missing
        // one fails the comparison.
        std::string line;
    } cases[] = {
        {"a name of two words: its space becomes an underscore",
         made(direction::download, "Bob", "Letters to Mary Jones.txt"),
         "990704 Bob D/L Letters to Mary_Jones.txt"},
        {"a name of one word: its first letter changes case",
         made(direction::download, "Bob", "Letters_to_Ann_2001.txt"),
         "990704 Bob D/L Letters_to_ann_2001.txt"},
        {"every one of several", made(direction::upload, "Mary Jones", "Bob_and_Ann.zip"),
         "990704 Mary Jones U/L bob_and_ann.zip"},
        {"a name at the start of the file name", made(direction::download, "Bob", "Ann.zip"),
         "990704 Bob D/L ann.zip"},
        {"a name across the space before the file name: only the file name's part changes",
         made(direction::download, "Bob", "X.zip"), "990704 Bob D/L x.zip"},
        {"a name with no letter and no space: the file name is cut before it",
         made(direction::download, "Bob", "Doom_1999.zip"), "990704 Bob D/L Doom_"},
        {"a name that its other case makes another caller's: cut",
         made(direction::download, "Bob", "DOOM NeoGeo.zip"), "990704 Bob D/L DOOM "},
        {"a change of case never makes a download an upload",
         made(direction::download, "Bob", "u/L.txt"), "990704 Bob D/L U_L.txt"},
        {"the caller's own name stays", made(direction::upload, "Ann", "Ann_Lee.zip"),
         "990704 Ann U/L Ann_Lee.zip"},
        {"a name that the caller's own name holds stays there",
         made(direction::upload, "Ann Lee", "Ann Lee.zip"), "990704 Ann Lee U/L Ann Lee.zip"},
        {"names in another case do not count", made(direction::download, "Bob", "ANN.ZIP"),
         "990704 Bob D/L ANN.ZIP"},
        {"a caller's name as the drop file gives it", made(direction::upload, "Bob", "x Sam U/L"),
         "990704 Bob U/L x Sam_U/L"},
        {"and as the log holds it", made(direction::upload, "Bob", "x Sam U L"),
         "990704 Bob U/L x Sam_U L"},
        {"neither is changed in the caller's own line",
         made(direction::upload, "Sam U/L", "Sam U/L Sam U L"),
         "990704 Sam U L U/L Sam U/L Sam U L"},
    };
    for (const line_case& c : cases) {
        EXPECT_EQ(log_line(c.t, caller_names(callers)), c.line) << c.what;
    }
}

}  // namespace
}  // namespace import
