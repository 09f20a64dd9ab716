/*
 * Passes each byte through a state machine that keeps its place between calls, so a command split
 * over two reads is still dropped whole. A byte comes back only in the data state or for the
 * second IAC of a pair.
 */
#include "door/telnet_filter.hpp"

namespace xferbar::door {
namespace {

constexpr unsigned char iac = 255;
constexpr unsigned char dont = 254;
constexpr unsigned char will = 251;
constexpr unsigned char sb = 250;
constexpr unsigned char se = 240;

}  // namespace

std::optional<unsigned char> telnet_filter::take(unsigned char byte) {
    switch (state_) {
        case state::data:
            if (byte == iac) {
                state_ = state::command;
                return std::nullopt;
            }
            if (after_cr_ && byte == '\0') {
                after_cr_ = false;
                return std::nullopt;
            }
            // Remembered for one byte only: a NUL that follows anything but a CR is the caller's
            // own.
            after_cr_ = byte == '\r';
            return byte;
        case state::command:
            after_cr_ = false;
            if (byte == iac) {
                state_ = state::data;
                return iac;
            }
            // 251 to 254 are followed by one option byte; other commands end here, except SB,
            // which runs on to IAC SE.
            state_ = byte >= will && byte <= dont ? state::option
                     : byte == sb                 ? state::subnegotiation
                                                  : state::data;
            return std::nullopt;
        case state::option:
            state_ = state::data;
            return std::nullopt;
        case state::subnegotiation:
            if (byte == iac) {
                state_ = state::subnegotiation_command;
            }
            return std::nullopt;
        case state::subnegotiation_command:
            // A doubled IAC lands here too and leads back into the subnegotiation.
            state_ = byte == se ? state::data : state::subnegotiation;
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace xferbar::door
