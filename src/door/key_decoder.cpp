#include "door/key_decoder.hpp"

#include <array>
#include <string>

namespace xferbar::door {
namespace {

constexpr unsigned char esc = 0x1B;
constexpr unsigned char cr = '\r';
constexpr unsigned char lf = '\n';
constexpr unsigned char bs = 0x08;
constexpr unsigned char del = 0x7F;
constexpr unsigned char tab = '\t';
// A sequence longer than this is no key; it is read to its end and skipped.
constexpr std::size_t max_parameters = 16;
// Nor is one of more bytes than this: it is dropped there, so that a caller who sends digits
// without end cannot keep the door inside one sequence.
constexpr std::size_t max_sequence_bytes = 64;

decoded a_key(key_code code, std::string text = {}) {
    decoded result;
    result.what = decoded::kind::key;
    result.key.code = code;
    result.key.text = std::move(text);
    return result;
}

decoded of_status(byte_status status) {
    decoded result;
    result.what =
        status == byte_status::hung_up ? decoded::kind::hung_up : decoded::kind::timed_out;
    return result;
}

decoded skipped() {
    return decoded{};
}

// Letters that end an arrow or editing key: CSI A to D, H and F (xterm), K, @, V and U
// (ANSI-BBS terminals), and SS3 A to D, H, F, M (keypad Enter), P to S (F1 to F4).
std::optional<key_code> key_of_final(unsigned char final) {
    switch (final) {
        case 'A':
            return key_code::up;
        case 'B':
            return key_code::down;
        case 'C':
            return key_code::right;
        case 'D':
            return key_code::left;
        case 'H':
            return key_code::home;
        case 'F':
        case 'K':
            return key_code::end;
        case '@':
            return key_code::insert;
        case 'V':
            return key_code::page_up;
        case 'U':
            return key_code::page_down;
        case 'P':
            return key_code::f1;
        case 'Q':
            return key_code::f2;
        case 'R':
            return key_code::f3;
        case 'S':
            return key_code::f4;
        case 'Z':
            return key_code::horizontal_tab;  // Shift-Tab
        default:
            return std::nullopt;
    }
}

// CSI n ~: the VT220 editing keys and function keys, with rxvt's 7 and 8 for Home and End.
std::optional<key_code> key_of_tilde(int number) {
    constexpr std::array<std::pair<int, key_code>, 20> keys = {{
        {1, key_code::home},    {2, key_code::insert},    {3, key_code::del},  {4, key_code::end},
        {5, key_code::page_up}, {6, key_code::page_down}, {7, key_code::home}, {8, key_code::end},
        {11, key_code::f1},     {12, key_code::f2},       {13, key_code::f3},  {14, key_code::f4},
        {15, key_code::f5},     {17, key_code::f6},       {18, key_code::f7},  {19, key_code::f8},
        {20, key_code::f9},     {21, key_code::f10},      {23, key_code::f11}, {24, key_code::f12},
    }};
    for (const auto& [n, code] : keys) {
        if (n == number) {
            return code;
        }
    }
    return std::nullopt;
}

// The UTF-8 length a lead byte announces, or 1 for a byte that leads nothing.
std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 1;
}

}  // namespace

next_byte key_decoder::take(byte_source& source, std::chrono::milliseconds wait) {
    if (pushed_back_) {
        const next_byte byte = *pushed_back_;
        pushed_back_.reset();
        return byte;
    }
    return source.next(wait);
}

decoded key_decoder::next(byte_source& source, std::chrono::milliseconds wait) {
    const next_byte first = take(source, wait);
    if (first.status != byte_status::byte) {
        return of_status(first.status);
    }
    const unsigned char byte = first.value;
    switch (byte) {
        case esc:
            return after_escape(source);
        case cr:
        case lf:
            return byte == cr ? enter(source) : a_key(key_code::enter);
        case bs:
        case del:
            return a_key(key_code::backspace);
        case tab:
            return a_key(key_code::horizontal_tab);
        default:
            break;
    }
    if (byte < 0x20) {
        return a_key(key_code::control, std::string(1, static_cast<char>(byte)));
    }
    return character(source, byte);
}

// CR LF is one Enter: the LF is taken when it is there already.
decoded key_decoder::enter(byte_source& source) {
    const next_byte after = take(source, std::chrono::milliseconds(0));
    if (after.status != byte_status::timed_out &&
        !(after.status == byte_status::byte && after.value == lf)) {
        pushed_back_ = after;
    }
    return a_key(key_code::enter);
}

decoded key_decoder::after_escape(byte_source& source) {
    const next_byte after = take(source, escape_wait_);
    if (after.status == byte_status::byte && after.value == '[') {
        return control_sequence(source);
    }
    if (after.status == byte_status::byte && after.value == 'O') {
        return single_shift(source);
    }
    if (after.status != byte_status::timed_out) {
        pushed_back_ = after;  // the next key, or the hang-up after ESC
    }
    return a_key(key_code::escape);
}

decoded key_decoder::single_shift(byte_source& source) {
    const next_byte final = take(source, escape_wait_);
    if (final.status != byte_status::byte) {
        return final.status == byte_status::hung_up ? of_status(final.status) : skipped();
    }
    if (final.value == 'M') {
        return a_key(key_code::enter);
    }
    const std::optional<key_code> code = key_of_final(final.value);
    return code ? a_key(*code) : skipped();
}

// ESC [ parameters final. The Linux console's F1 to F5 are ESC [ [ A to E.
decoded key_decoder::control_sequence(byte_source& source) {
    std::array<int, max_parameters> numbers{};
    std::size_t count = 0;
    bool linux_function_key = false;
    bool digits = false;
    for (std::size_t taken = 0; taken < max_sequence_bytes; ++taken) {
        const next_byte byte = take(source, escape_wait_);
        if (byte.status != byte_status::byte) {
            return byte.status == byte_status::hung_up ? of_status(byte.status) : skipped();
        }
        const unsigned char ch = byte.value;
        if (linux_function_key) {
            return ch >= 'A' && ch <= 'E'
                       ? a_key(static_cast<key_code>(static_cast<int>(key_code::f1) + (ch - 'A')))
                       : skipped();
        }
        if (ch == '[' && count == 0 && !digits) {
            linux_function_key = true;
        } else if (ch >= '0' && ch <= '9') {
            if (count < max_parameters && numbers[count] < 10000) {
                numbers[count] = numbers[count] * 10 + (ch - '0');
            }
            digits = true;
        } else if (ch == ';') {
            count += count < max_parameters ? 1 : 0;
        } else if (ch >= 0x40 && ch <= 0x7E) {
            const std::size_t given = count + (digits || count > 0 ? 1 : 0);
            // Modifiers (ESC [ 1 ; 5 A) leave the key as it is. A report has two
            // parameters and a row other than 1, which no modified F3 has.
            if (ch == '~') {
                const std::optional<key_code> code = key_of_tilde(numbers[0]);
                return code ? a_key(*code) : skipped();
            }
            if (ch == 'R' && given == 2 && numbers[0] != 1) {
                decoded report;
                report.what = decoded::kind::cursor_report;
                report.row = numbers[0];
                report.column = numbers[1];
                return report;
            }
            const std::optional<key_code> code = key_of_final(ch);
            return code ? a_key(*code) : skipped();
        } else if (ch < 0x20 || ch > 0x3F) {
            // Not a sequence after all: what came so far is dropped, this byte starts anew.
            pushed_back_ = byte;
            return skipped();
        }
    }
    return skipped();
}

// One character: a byte in code page 437, one to four bytes in UTF-8.
decoded key_decoder::character(byte_source& source, unsigned char first) {
    std::string text(1, static_cast<char>(first));
    if (input_ == dos::encoding::utf8) {
        const std::size_t length = utf8_length(first);
        while (text.size() < length) {
            const next_byte more = take(source, escape_wait_);
            if (more.status != byte_status::byte || (more.value & 0xC0) != 0x80) {
                if (more.status != byte_status::timed_out) {
                    pushed_back_ = more;
                }
                break;
            }
            text += static_cast<char>(more.value);
        }
    }
    return a_key(key_code::character, std::move(text));
}

}  // namespace xferbar::door
