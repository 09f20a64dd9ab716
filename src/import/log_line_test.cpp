// A transfer's line in files.log: one piece for the door, whatever the names hold.
#include "import/log_line.hpp"

#include <gtest/gtest.h>

#include <string>

#include "files_log/files_log.hpp"

namespace import {
namespace {

transfer made(direction dir, std::string caller, std::string file, int minutes = -1) {
    transfer t;
    t.date = {1999, 7, 4};
    t.shown_minutes = minutes;
    t.caller = std::move(caller);
    t.dir = dir;
    t.file = std::move(file);
    return t;
}

TEST(LogLine, FormsAndCuts) {
    const std::string sixty(60, 'F');
    struct line_case {
        const char* what;
        transfer t;
        std::optional<std::string> line;
    } cases[] = {
        {"an upload with time and file", made(direction::upload, "Mary Jones", "A.ZIP", 64),
         "990704 01:04 Mary Jones U/L A.ZIP"},
        {"a download without time or file", made(direction::download, "Bob", ""), "990704 Bob D/L"},
        {"a download's file that holds the upload marker",
         made(direction::download, "Bob", "U/LU/L.ZIP"), "990704 Bob D/L U_LU_L.ZIP"},
        {"an upload's file keeps it", made(direction::upload, "Bob", "U/L.ZIP"),
         "990704 Bob U/L U/L.ZIP"},
        {"control characters in names", made(direction::upload, "Bo\x1A", "A\r\nB"),
         "990704 Bo? U/L A??B"},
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
        EXPECT_EQ(line, c.line) << c.what;
        if (line) {
            // With CR LF the door reads it as one piece ending in its LF.
            EXPECT_LE(line->size() + 1, files_log::piece_chars) << c.what;
        }
    }
}

}  // namespace
}  // namespace import
