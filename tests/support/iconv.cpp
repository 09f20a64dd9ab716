/*
 * Passes the bytes to the iconv command in a temporary file and reads the conversion back through
 * a pipe.
 */
#include "support/iconv.hpp"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/one_thread.hpp"
#include "support/run_program.hpp"

namespace test_support {

std::optional<std::string> iconv_cp437_to_utf8(const std::string& bytes) {
    require_one_thread("iconv");
    if (std::system("command -v iconv >/dev/null 2>&1") != 0) {
        return std::nullopt;
    }
    // popen's pipe carries only the output, so the input needs a file, kept until iconv has ended.
    const temp_dir dir;
    dir.write_file("cp437", bytes);
    const std::string command = "iconv -f CP437 -t UTF-8 '" + (dir.path() / "cp437").string() + "'";
    FILE* converted = popen(command.c_str(), "r");
    if (converted == nullptr) {
        return std::nullopt;
    }
    std::string utf8;
    std::array<char, 4096> chunk{};
    std::size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), converted)) > 0) {
        utf8.append(chunk.data(), n);
    }
    // The exit status comes only here; a failed conversion discards the text already read.
    if (pclose(converted) != 0) {
        return std::nullopt;
    }
    return utf8;
}

}  // namespace test_support
