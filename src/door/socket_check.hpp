// What a descriptor a drop file names turns out to be.
#pragma once

#include <optional>
#include <string>

namespace xferbar::door {

// Why `fd` is no connected stream socket of this process ("descriptor 7 is not a socket"),
// or nothing when it is one.
std::optional<std::string> not_a_connected_socket(int fd);

bool is_socket(int fd);

}  // namespace xferbar::door
