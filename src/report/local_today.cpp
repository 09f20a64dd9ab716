/*
 * Turns clock time into a local day number.
 */
#include "report/local_today.hpp"

namespace report {

day_number local_day(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900, months from 0.
    return day_of({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

day_number local_today() {
    return local_day(std::time(nullptr));
}

}  // namespace report
