// Turns the bytes a terminal sends into keys: the escape sequences of VT100, xterm, the
// Linux console, rxvt and the ANSI-BBS terminals (SyncTERM, NetRunner), and characters in
// the caller's encoding.
#pragma once

#include <chrono>
#include <optional>

#include <xferbar/door/keys.hpp>
#include <xferbar/platform/encoding.hpp>
#include "door/byte_source.hpp"

namespace xferbar::door {

struct decoded {
    enum class kind {
        key,
        cursor_report,  // ESC [ row ; column R, the answer to ESC [ 6n
        nothing,        // a sequence that names no key the door knows: skipped
        timed_out,
        hung_up,
    };
    kind what = kind::nothing;
    struct key key;
    int row = 0;
    int column = 0;
};

class key_decoder {
  public:
    key_decoder(std::chrono::milliseconds escape_wait, dos::encoding input)
        : escape_wait_(escape_wait), input_(input) {}

    // Decodes what comes next, waiting at most `wait` for its first byte; the bytes after
    // the first of a sequence are waited for up to the escape wait each.
    decoded next(byte_source& source, std::chrono::milliseconds wait);

  private:
    next_byte take(byte_source& source, std::chrono::milliseconds wait);
    decoded after_escape(byte_source& source);
    decoded control_sequence(byte_source& source);
    decoded single_shift(byte_source& source);
    decoded character(byte_source& source, unsigned char first);
    decoded enter(byte_source& source);

    std::chrono::milliseconds escape_wait_;
    dos::encoding input_;
    // A byte read ahead that belongs to the next key.
    std::optional<next_byte> pushed_back_;
};

}  // namespace xferbar::door
