// Writes seeds for the scan fuzzer from the logs the scan's tests generate: random logs of
// the bytes the scan treats specially, with the tests' user names, and logs built against
// a name that repeats a short period. Each seed is laid out as the fuzzer reads its input.
//
//   make_seeds DIR [COUNT]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "support/log_generators.hpp"

namespace {

// The fuzzer reads at most this many bytes of an input.
constexpr std::size_t longest_seed = 4096;

// The input byte that gives the name's length, one that gives the read size, the name and
// the log.
std::string seed(const test_support::built_case& c, std::mt19937& random) {
    std::string bytes(1, static_cast<char>(c.name.size()));
    bytes += static_cast<char>(random());
    bytes += c.name + c.log;
    bytes.resize(std::min(bytes.size(), longest_seed));
    return bytes;
}

bool write(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_seeds DIR [COUNT]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int count = argc == 3 ? std::atoi(argv[2]) : 200;
    const std::string users[] = {"Bob", "", "B", "Bob \r", "U/L", "ob\n", "\r", "0U/L"};
    std::mt19937 random(20261223);
    for (int i = 0; i < count; ++i) {
        const test_support::built_case c =
            i % 2 == 0 ? test_support::built_case{test_support::random_log(random),
                                                  users[random() % std::size(users)]}
                       : test_support::built_against_the_log(random);
        const std::string path = dir + "/generated-" + std::to_string(i);
        if (!write(path, seed(c, random))) {
            std::perror(path.c_str());
            return 1;
        }
    }
    return 0;
}
