// Box character sets: the eight parts of a box, as code page 437 bytes.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

namespace xferbar::screen {

struct t_boxparts {
    char top;  // top edge
    char btm;  // bottom edge
    char lt;   // left edge
    char rt;   // right edge
    char ul;   // upper-left corner
    char ur;   // upper-right corner
    char ll;   // lower-left corner
    char lr;   // lower-right corner
};

namespace detail {
constexpr t_boxparts box(unsigned char top, unsigned char btm, unsigned char lt, unsigned char rt,
                         unsigned char ul, unsigned char ur, unsigned char ll, unsigned char lr) {
    return {static_cast<char>(top), static_cast<char>(btm), static_cast<char>(lt),
            static_cast<char>(rt),  static_cast<char>(ul),  static_cast<char>(ur),
            static_cast<char>(ll),  static_cast<char>(lr)};
}
}  // namespace detail

//                                          top   btm   lt    rt    ul    ur    ll    lr
inline constexpr t_boxparts singlebox = detail::box(0xC4, 0xC4, 0xB3, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9);
inline constexpr t_boxparts doublebox = detail::box(0xCD, 0xCD, 0xBA, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC);
inline constexpr t_boxparts dbltabbox = detail::box(0xCD, 0xCD, 0xB3, 0xB3, 0xD5, 0xB8, 0xD4, 0xBE);
inline constexpr t_boxparts dblsidebox =
    detail::box(0xC4, 0xC4, 0xBA, 0xBA, 0xD6, 0xB7, 0xD3, 0xBD);
inline constexpr t_boxparts notchbox = detail::box(0xDF, 0xDC, 0xDD, 0xDE, 0xDB, 0xDB, 0xDB, 0xDB);
inline constexpr t_boxparts asciibox = detail::box('-', '-', '|', '|', '+', '+', '+', '+');

}  // namespace xferbar::screen
