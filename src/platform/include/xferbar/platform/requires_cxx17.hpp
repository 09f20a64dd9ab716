// Stops a build older than C++17 with a message that says so, rather than with the
// errors its nested namespaces and inline variables would give further on.
#pragma once

#if __cplusplus < 201703L
#error "the xferbar screen library needs C++17 or later: compile with -std=c++17 or newer"
#endif
