// Linear mapping of a count onto a range of screen columns.
#pragma once

#include <cstdint>

namespace report {

// input on the range il..ih mapped onto ol..oh: ((input - il) / (ih - il)) * (oh - ol) + ol,
// evaluated in double precision and rounded to single precision.
float scale(float input, float ih, float il, float oh, float ol);

// The same mapping computed from the upper end:
// ((input - ih) * (ol - oh)) / (il - ih) + oh.
float rev_scale(float input, float ih, float il, float oh, float ol);

// The column where a bar from tx to bx splits: the whole part of
// tx + (bx - tx) * dwn / tot, exact for every 0 <= dwn <= tot, tot > 0. For counts up to
// 32767 it equals scale(dwn, tot, 0, bx, tx) truncated; past 2^24 a float no longer holds
// every whole number, so the split is computed in integers.
int split_column(std::int64_t dwn, std::int64_t tot, int tx, int bx);

}  // namespace report
