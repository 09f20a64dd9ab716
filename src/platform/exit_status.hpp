// The exit statuses the door and the import end with: 0 when they did what was asked, 1
// when something stood in the way. The import adds 2 for a wrong call of its own.
#pragma once

namespace xferbar::dos {

inline constexpr int exit_success = 0;
inline constexpr int exit_failure = 1;

}  // namespace xferbar::dos
