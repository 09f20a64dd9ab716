// The keys a caller presses, as a door reads them from xferbar::door::connection.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <string>

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::door {

enum class key_code {
    character,       // a printable character: `text` holds it in the caller's encoding
    control,         // another control byte (Ctrl-A is 0x01): `text` holds the byte
    enter,           // CR, LF, CR LF or (on a telnet socket) CR NUL: one key
    escape,          // ESC alone, with nothing after it within the escape wait
    backspace,       // BS or DEL
    horizontal_tab,  // TAB, or Shift-Tab (ESC [ Z)
    up,
    down,
    right,
    left,
    home,
    end,
    page_up,
    page_down,
    insert,
    del,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
};

struct key {
    key_code code = key_code::character;
    // For character and control: the key's bytes as the caller sent them (one byte in
    // code page 437, one to four in UTF-8). Empty for the other keys.
    std::string text;

    // Whether this is the printable character `ch`.
    bool is(char ch) const {
        return code == key_code::character && text.size() == 1 && text[0] == ch;
    }
};

}  // namespace xferbar::door

#pragma GCC visibility pop
