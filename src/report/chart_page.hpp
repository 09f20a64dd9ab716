// The chart page of modes c and m: one framed bar chart for the whole log, one for the
// user, then the period line.
#pragma once

#include <cstdint>

#include "report/scan/log_scan.hpp"

namespace report {

// One chart: a double frame three cells around the bar, a 0%/50%/100% scale with its
// axis above it, the bar from (tx, ty) to (bx, by) with downloads in red on the left and
// uploads in green on the right, an arrow under the split and the three totals.
void h_bar(std::int64_t dwn, std::int64_t up, std::int64_t tot, int tx, int ty, int bx, int by);

// The whole page, drawn on a cleared 80x25 screen.
void draw_chart_page(const activity& found);

}  // namespace report
