// Making the BBS directory the working directory, whatever the length of its path.
#pragma once

namespace report {

// Makes `path` the working directory and says whether it did; when it cannot, the working
// directory stays as it was. A path longer than the system takes at once (PATH_MAX) is
// entered a directory at a time, with the same rules for permissions, symbolic links and
// ".." as one chdir(2) applies.
bool enter_directory(const char* path);

}  // namespace report
