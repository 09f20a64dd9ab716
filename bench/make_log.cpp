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

// Writes `first`, then chunks of a mebibyte or so of `first` and `text` over and over,
// until `size` bytes are written.
void repeat(std::string_view first, std::string_view text, long long size) {
    std::string chunk(first);
    while (chunk.size() < (1 << 20)) {
        chunk += text;
    }
    put(first);
    long long written = static_cast<long long>(first.size());
    while (written < size) {
        const auto part = static_cast<std::size_t>(
            std::min<long long>(static_cast<long long>(chunk.size()), size - written));
        put(std::string_view(chunk).substr(0, part));
        written += static_cast<long long>(part);
    }
}

// The kinds that repeat one stretch of text, and the text; nothing for the others.
std::string repeated_text(std::string_view kind) {
    if (kind == "one-line") {
        return "John Smit U/ D/L ";
    }
    if (kind == "empty-lines") {
        return "\r\n";
    }
    if (kind == "letters") {
        return std::string(70, 'a') + "\r\n";
    }
    return kind == "letter-line" ? "a" : "";
}

// A typical line made into a line of the kind's.
void shape(std::string& line, std::string_view kind, long index) {
    static const std::string nuls(4096, '\0');
    static const std::string crs(4096, '\r');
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
    }
}

bool shaped(std::string_view kind) {
    return kind == "typical" || kind == "long-lines" || kind == "near-user" || kind == "nul" ||
           kind == "cr";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_log KIND MEGABYTES\n");
        return 2;
    }
    const std::string_view kind = argv[1];
    const long long size = std::atoll(argv[2]) * 1000 * 1000;
    if (const std::string text = repeated_text(kind); !text.empty()) {
        repeat(kind == "one-line" ? "931201 " : "", text, size);
        return 0;
    }
    if (!shaped(kind)) {
        std::fprintf(stderr, "make_log: unknown kind %s\n", argv[1]);
        return 2;
    }
    std::mt19937 random(1993);
    long long written = 0;
    for (long index = 0; written < size;) {
        std::string line = typical_line(random, index++);
        shape(line, kind, index);
        put(line);
        written += static_cast<long long>(line.size());
    }
    return 0;
}
