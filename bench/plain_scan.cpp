// The straightforward scan the benchmark compares with: fgets and strstr on each piece.
//
//   plain_scan USER_NAME LOG
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: plain_scan USER_NAME LOG\n");
        return 2;
    }
    std::FILE* log = std::fopen(argv[2], "r");
    if (log == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    char string[81] = {};
    long long total = 0, uploaded = 0, user_total = 0, user_uploaded = 0;
    // fgets takes at most 79 characters, so a longer line arrives in pieces that each count: 200
    // characters with the newline make 79, 79 and 42, adding three to the total.
    while (std::fgets(string, 80, log) != nullptr) {
        const bool upload = std::strstr(string, "U/L") != nullptr;
        ++total;
        uploaded += upload;
        // strstr finds an empty name in every piece, so user_total then equals total.
        if (std::strstr(string, argv[1]) != nullptr) {
            ++user_total;
            user_uploaded += upload;
        }
    }
    std::fclose(log);
    std::printf("%lld %lld %lld %lld\n", total, uploaded, user_total, user_uploaded);
    return 0;
}
