// Making the BBS directory the working directory, whatever the length of its path.
#pragma once

namespace report {

// Makes `path` the working directory and says whether it did; when it cannot, the working
// directory stays as it was. A path longer than the system takes at once (PATH_MAX) is
// entered in stretches of whole names that it does take, each from where the last one
// ended, with the same rules for permissions, symbolic links and ".." as one chdir(2).
bool enter_directory(const char* path);

}  // namespace report
