// Writes a synthetic transfer log to standard output, for the benchmark.
//
//   make_log KIND MEGABYTES
//
// typical     CR LF lines of about 73 characters from twenty users, a quarter uploads
// long-lines  lines of 200 characters
// one-line    a single line without a newline
// near-user   lines full of "John Smiqh": the first and last characters of the name the
//             benchmark asks for, in place everywhere, with one wrong in between
// nul         long runs of NUL bytes between ordinary lines
// cr          long runs of CR bytes between ordinary lines
// empty-lines nothing but CR LF
// letters     CR LF lines of 70 times the letter a, for a name made of it
// letter-line a single line of the letter a, for a name made of it
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "support/log_generators.hpp"

namespace {

using test_support::typical_line;

void put(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_log KIND MEGABYTES\n");
        return 2;
    }
    const std::string_view kind = argv[1];
    const long long size = std::atoll(argv[2]) * 1000 * 1000;
    std::mt19937 random(1993);
    long long written = 0;
    long index = 0;
    const auto emit = [&](std::string_view bytes) {
        put(bytes);
        written += static_cast<long long>(bytes.size());
    };
    if (kind == "one-line") {
        std::string chunk = "931201 ";
        while (chunk.size() < (1 << 20)) {
            chunk += "John Smit U/ D/L ";
        }
        emit("931201 ");
        while (written < size) {
            emit(std::string_view(chunk).substr(
                0, static_cast<std::size_t>(std::min<long long>(chunk.size(), size - written))));
        }
        return 0;
    }
    // The kinds that repeat one stretch of text.
    std::string unit;
    if (kind == "empty-lines") {
        unit = "\r\n";
    } else if (kind == "letters") {
        unit = std::string(70, 'a') + "\r\n";
    } else if (kind == "letter-line") {
        unit = "a";
    }
    if (!unit.empty()) {
        std::string chunk;
        while (chunk.size() < (1 << 20)) {
            chunk += unit;
        }
        while (written < size) {
            emit(std::string_view(chunk).substr(
                0, static_cast<std::size_t>(std::min<long long>(chunk.size(), size - written))));
        }
        return 0;
    }
    const std::string nuls(4096, '\0');
    const std::string crs(4096, '\r');
    while (written < size) {
        std::string line = typical_line(random, index++);
        if (kind == "long-lines") {
            line.insert(line.size() - 2, std::string(200 - line.size(), '.'));
        } else if (kind == "near-user") {
            line.resize(7);
            while (line.size() < 70) {
                line += "John Smiqh";
            }
            line += "\r\n";
        } else if (kind == "nul" && index % 64 == 0) {
            line += nuls;
        } else if (kind == "cr" && index % 64 == 0) {
            line += crs;
        } else if (kind != "typical" && kind != "long-lines" && kind != "nul" && kind != "cr") {
            std::fprintf(stderr, "make_log: unknown kind %s\n", argv[1]);
            return 2;
        }
        emit(line);
    }
    return 0;
}
