// The caller's connection when the BBS hands the door a socket (--socket), and the wait for
// the caller's key after the page (--pause).
#pragma once

#include <memory>
#include <string>

#include <xferbar/door/connection.hpp>
#include <xferbar/door/drop_file.hpp>

namespace report {

struct socket_opening {
    // The line for the sysop when the drop file names a descriptor that is no connected
    // socket of this process; nothing is written to it then.
    std::string problem;
    // The socket's connection, or nullptr when the file names no socket (a DOOR32.SYS of a
    // local or serial caller, telnet with handle -1): standard output serves then.
    std::unique_ptr<xferbar::door::connection> caller;
};

socket_opening open_named_socket(const xferbar::door::drop_file& file);

// Holds the page until the caller presses a key or hangs up, or `seconds` have passed;
// reads from `caller`, or from standard input when it is nullptr.
void hold_page(xferbar::door::connection* caller, int seconds);

}  // namespace report
