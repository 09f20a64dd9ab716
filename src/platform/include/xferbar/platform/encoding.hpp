// The character set of everything written through the output path (xferbar::dos::write
// and friends).
//
// The program's text is code page 437, as a BBS terminal such as SyncTERM expects. A
// caller on a UTF-8 terminal, behind a BBS that passes the door's bytes as they are, sees
// the boxes and bars only when they are sent as UTF-8 instead.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

// The library is built with hidden visibility; what this header declares is its interface.
#pragma GCC visibility push(default)

namespace xferbar::dos {

enum class encoding {
    // Bytes leave as they are written: code page 437. Unicode characters and UTF-8 text
    // (write_unicode, write_utf8) leave as their code page 437 bytes.
    cp437,
    // Each byte leaves as the character the PC screen draws for it, in UTF-8. ESC, CR, LF,
    // BEL, BS, TAB and NUL pass unchanged, so escape sequences and line ends keep working;
    // the other control bytes and 0x7F become their PC glyphs (0x18 the arrow U+2191), and
    // 0x80 to 0xFF their code page 437 characters. Unicode characters and UTF-8 text leave
    // as their UTF-8, unchanged.
    utf8,
};

// Sets the character set of all output written from now on; bytes written before keep
// the one they were written in. cp437 until it is set.
void set_encoding(encoding chosen);

// The character set output is written in now.
encoding output_encoding();

}  // namespace xferbar::dos

#pragma GCC visibility pop
