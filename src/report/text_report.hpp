// The plain-text report of mode n.
#pragma once

#include "report/scan/log_scan.hpp"

namespace report {

// "\nFor period beginning MM/DD/YY, and ending MM/DD/YY\n", shared by both report forms.
void print_period(const activity& found);

// The whole-log and the user's counts, then the period.
void print_text_report(const activity& found);

}  // namespace report
