// The ANSI screen library, all of it: the cursor and colour sequences, the drawing with
// characters, the box sets, the named code page 437 characters, and the output path
// everything is written through (xferbar::dos::write and friends) with its choice of code
// page 437 or UTF-8. Output interleaves in order with anything else written through that
// path; call xferbar::dos::flush() before the process ends. The reference is the manual
// page xferbar-screen(3).
#pragma once

#include <xferbar/platform/requires_cxx17.hpp>

#include <xferbar/platform/encoding.hpp>
#include <xferbar/platform/text_output.hpp>
#include <xferbar/screen/box_sets.hpp>
#include <xferbar/screen/character.hpp>
#include <xferbar/screen/cp437.hpp>
#include <xferbar/screen/drawing.hpp>
#include <xferbar/screen/sequences.hpp>
