// The ANSI screen library: cursor and colour sequences, and drawing with characters.
// Everything it writes goes through the program's one output path (dos::write and
// friends), so it interleaves in order with any other output; call dos::flush() before
// the process ends.
#pragma once

#include "platform/text_output.hpp"
#include "screen/box_sets.hpp"
#include "screen/drawing.hpp"
#include "screen/sequences.hpp"
