// Small transfer logs shared by the end-to-end tests.
#pragma once

#include <string>

namespace test_support {

// Ten transfers in July 1993, three of them uploads; John Smith has one of each.
inline const std::string july_log =
    "930701 08:01:10 Mary Jones      D/L PKZ204G.EXE\r\n"
    "930703 09:12:44 John Smith      U/L NEWS.TXT\r\n"
    "930705 10:00:02 Bob Miller      D/L QMODEM.ZIP\r\n"
    "930709 11:31:59 Mary Jones      U/L TETRIS.ZIP\r\n"
    "930712 12:45:00 Bob Miller      D/L ARJ241.EXE\r\n"
    "930715 13:05:17 John Smith      D/L DOOM.ZIP\r\n"
    "930719 14:22:08 Ted Nugent      D/L TELIX.ZIP\r\n"
    "930722 15:40:31 Bob Miller      U/L WOLF3D.ZIP\r\n"
    "930727 16:59:45 Mary Jones      D/L LHA213.EXE\r\n"
    "930731 17:10:03 Ted Nugent      D/L 4DOS.ZIP\r\n";

}  // namespace test_support
