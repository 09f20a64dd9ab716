// The top callers' page of --top: the callers with the most downloads and with the most
// uploads, and the caller's own place in each ranking, as text (mode n) or as one 80x25
// screen (modes c and m).
#pragma once

#include <string>
#include <string_view>

#include "report/scan/activity.hpp"
#include "report/top_lists.hpp"

namespace report {

// A caller's name as a page shows it: each control byte, which a terminal would act on, as
// "?".
std::string shown_name(std::string_view name);

// The text page: both lists, the caller's places, then the period of `found`.
void print_top_text(const top_lists& lists, const activity& found);

// The screen, drawn on a cleared 80x25 screen: both lists side by side in frames, each
// caller with a bar of their count, the caller's places and the period under them.
void draw_top_chart(const top_lists& lists, const activity& found);

}  // namespace report
