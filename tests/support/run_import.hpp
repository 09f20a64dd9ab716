// Runs the built xferbar-import in a directory of the test's own and captures what it says.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace test_support {

// Runs xferbar-import with `args` (after the program name) in the working directory `cwd`.
run_result run_import(const std::vector<std::string>& args, const std::filesystem::path& cwd);

}  // namespace test_support
