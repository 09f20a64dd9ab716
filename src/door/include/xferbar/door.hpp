// The door kit, all of it: the drop files, the door options, the caller's connection and
// keys, the line editor, text fitted to a width, ANSI art and pipe colour codes, the time
// the caller has, and the terminal's size. Output goes through the screen library's output path
// (xferbar::dos::write and friends). The reference is the manual page xferbar-door(3).
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <xferbar/door/ansi_art.hpp>
#include <xferbar/door/connection.hpp>
#include <xferbar/door/door_options.hpp>
#include <xferbar/door/drop_file.hpp>
#include <xferbar/door/drop_file_lines.hpp>
#include <xferbar/door/keys.hpp>
#include <xferbar/door/line_editor.hpp>
#include <xferbar/door/session_clock.hpp>
#include <xferbar/door/terminal.hpp>
#include <xferbar/door/text_fit.hpp>
