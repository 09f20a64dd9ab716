// The name ENiGMA½ gives a door for one of its callers. It cleans the stored user name as it
// would clean a file's name before it writes it into a drop file or a door's command line,
// so "Mr*X" reaches the door as "MrX"; a name that nothing is left of becomes "user" and the
// caller's user number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace import {

// `stored` is the user_name column in UTF-8, `id` the user's id.
std::string enigma_door_name(std::string_view stored, std::int64_t id);

}  // namespace import
