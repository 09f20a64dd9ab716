// The lines the program says what is wrong with, put together from pieces. Out of line, so
// that the many messages cost little code beside the path of a call that succeeds.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace report {

std::string message(std::initializer_list<std::string_view> pieces);

// A count in decimal.
std::string decimal(std::size_t value);

}  // namespace report
