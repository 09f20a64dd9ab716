/*
 * Hands the import program's path, fixed at build time by a macro, to run_program with its default
 * output and time limit.
 */
#include "support/run_import.hpp"

#ifndef XFERBAR_IMPORT_BINARY
#error "XFERBAR_IMPORT_BINARY must name the built import program"
#endif

namespace test_support {

run_result run_import(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
    return run_program(XFERBAR_IMPORT_BINARY, args, cwd);
}

}  // namespace test_support
