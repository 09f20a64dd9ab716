// Named code page 437 characters for doors: blocks, shades, arrows and the single and
// double lines. Each is the byte a DOS-style terminal shows as that character.
//
// 0x1A and 0x1B, the right and left arrows, are also SUB and ESC: a terminal that
// interprets ANSI sequences takes them as control codes rather than showing the arrows.
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

namespace xferbar::screen::cp437 {

// Blocks and shades.
inline constexpr char full_block = '\xDB';
inline constexpr char upper_half_block = '\xDF';
inline constexpr char lower_half_block = '\xDC';
inline constexpr char left_half_block = '\xDD';
inline constexpr char right_half_block = '\xDE';
inline constexpr char light_shade = '\xB0';
inline constexpr char medium_shade = '\xB1';
inline constexpr char dark_shade = '\xB2';

// Arrows and the solid triangles doors use as pointers.
inline constexpr char up_arrow = '\x18';
inline constexpr char down_arrow = '\x19';
inline constexpr char right_arrow = '\x1A';
inline constexpr char left_arrow = '\x1B';
inline constexpr char up_down_arrow = '\x12';
inline constexpr char left_right_arrow = '\x1D';
inline constexpr char up_triangle = '\x1E';
inline constexpr char down_triangle = '\x1F';
inline constexpr char right_triangle = '\x10';
inline constexpr char left_triangle = '\x11';

// Single lines: the tees are named by the edge they stand on (a left tee joins a line
// running right from the left edge).
inline constexpr char single_horizontal = '\xC4';
inline constexpr char single_vertical = '\xB3';
inline constexpr char single_upper_left = '\xDA';
inline constexpr char single_upper_right = '\xBF';
inline constexpr char single_lower_left = '\xC0';
inline constexpr char single_lower_right = '\xD9';
inline constexpr char single_left_tee = '\xC3';
inline constexpr char single_right_tee = '\xB4';
inline constexpr char single_top_tee = '\xC2';
inline constexpr char single_bottom_tee = '\xC1';
inline constexpr char single_cross = '\xC5';

// Double lines.
inline constexpr char double_horizontal = '\xCD';
inline constexpr char double_vertical = '\xBA';
inline constexpr char double_upper_left = '\xC9';
inline constexpr char double_upper_right = '\xBB';
inline constexpr char double_lower_left = '\xC8';
inline constexpr char double_lower_right = '\xBC';
inline constexpr char double_left_tee = '\xCC';
inline constexpr char double_right_tee = '\xB9';
inline constexpr char double_top_tee = '\xCB';
inline constexpr char double_bottom_tee = '\xCA';
inline constexpr char double_cross = '\xCE';

}  // namespace xferbar::screen::cp437
