/*
 * Joins the pieces of a sentence and writes them raw with a line feed; the quoting helper escapes
 * control bytes first, so that names and paths can be passed on as pieces.
 */
#include "report/check/check_lines.hpp"

#include <xferbar/platform/text_output.hpp>
#include "report/message.hpp"

namespace report {

void say(std::initializer_list<std::string_view> pieces) {
    // Raw: the check's lines end in LF alone, whatever the door's own output does.
    xferbar::dos::write_raw(message(pieces));
    xferbar::dos::write_raw("\n");
}

std::string escaped(std::string_view text) {
    constexpr std::string_view hex_digits = "0123456789ABCDEF";
    std::string shown;
    for (const char ch : text) {
        // As a signed char, a byte above 127 would be negative and pass for a control byte. ESC,
        // 0x1B, splits into 1 and B and becomes \x1B.
        const auto code = static_cast<unsigned char>(ch);
        if (code < 0x20 || code == 0x7F) {
            shown += "\\x";
            shown += hex_digits[code >> 4];
            shown += hex_digits[code & 0xF];
        } else {
            shown += ch;
        }
    }
    return shown;
}

std::string in_quotes(std::string_view text) {
    return message({"\"", escaped(text), "\""});
}

std::string counted(std::int64_t count, std::string_view one, std::string_view many) {
    // Zero takes the plural: "0 lines".
    return message({std::to_string(count), " ", count == 1 ? one : many});
}

}  // namespace report
