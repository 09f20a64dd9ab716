// The program's fixed outputs as they reach the caller, byte for byte, for the end-to-end
// tests: the clear-screen sequence, the usage text and the text report.
#pragma once

#include <cstdint>
#include <string>

namespace test_support {

inline const std::string clear_screen = "\x1B[2J\x1B[1;1H";

inline const std::string usage_text =
    "\r\nExample usage: C>xferbar %g %u C:\\BBS"
    "\r\n                          |  |  | "
    "\r\n                          |  |  \xC0 path to \"files.log\" file"
    "\r\n                          |  \xC0 user name"
    "\r\n                          \xC0 graphics [c] or [m] or [n]";

// The text report of mode n, the clear-screen sequence before it.
inline std::string text_report(std::int64_t total, std::int64_t down, std::int64_t up,
                               std::int64_t user_total, std::int64_t user_down,
                               std::int64_t user_up, const std::string& start,
                               const std::string& end) {
    return clear_screen + "Total Transfers = " + std::to_string(total) + "\r\n" +
           "Total Downloads = " + std::to_string(down) + "\r\n" +
           "Total Uploads   = " + std::to_string(up) + "\r\n\r\n" +
           "Your Transfers = " + std::to_string(user_total) + "\r\n" +
           "Your Downloads = " + std::to_string(user_down) + "\r\n" +
           "Your Uploads   = " + std::to_string(user_up) + "\r\n" + "\r\nFor period beginning " +
           start + ", and ending " + end + "\r\n";
}

}  // namespace test_support
