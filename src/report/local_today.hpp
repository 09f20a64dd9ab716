// Today's date where the door runs, for --days.
#pragma once

#include <ctime>

#include "report/scan/log_day.hpp"

namespace report {

// The local calendar day that the moment `now` falls on.
day_number local_day(std::time_t now);

// The local calendar day of the run.
day_number local_today();

}  // namespace report
