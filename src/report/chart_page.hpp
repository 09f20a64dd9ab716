// The chart page of modes c and m: one framed bar chart for the whole log, one for the
// user, then the period line.
#pragma once

#include "report/scan/log_scan.hpp"

namespace report {

// The whole page, drawn on a cleared 80x25 screen.
void draw_chart_page(const activity& found);

}  // namespace report
