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
    // The socket's connection, or nullptr when the file names no socket (a DOOR32.SYS with
    // handle -1, or 0 to 2 that are no socket; another kind of drop file): standard output
    // serves then. DOOR32.SYS line 1 does not count: WWIV writes 0 beside its socket.
    std::unique_ptr<xferbar::door::connection> caller;
};

socket_opening open_named_socket(const xferbar::door::drop_file& file);

// From here to the door's end, SIGHUP is only noted instead of ending the door. With --pause
// a caller may hang up as soon as the page has reached them, before the wait has begun; and
// the kernel's SIGHUP for a terminal whose caller has gone may come a moment after the wait
// has seen the line end, while the door ends. Neither may end the door by the signal: its
// page was written all the same.
void note_hang_ups_to_the_end();

// Holds the page until the caller presses a key or hangs up, or `seconds` have passed;
// reads from `caller`, or from standard input when it is nullptr.
void hold_page(xferbar::door::connection* caller, int seconds);

}  // namespace report
