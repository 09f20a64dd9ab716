// The scan with a kernel chosen by name, for the benchmark to time each kernel the
// processor can run; prints the counts and dates.
//
//   kernel_scan KERNEL USER_NAME LOG
#include <cstdio>

#include "platform/byte_source.hpp"
#include "report/scan/scan_choices.hpp"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kernel_scan KERNEL USER_NAME LOG\n");
        return 2;
    }
    xferbar::dos::input_file log(argv[3]);
    if (!log.is_open()) {
        std::perror(argv[3]);
        return 1;
    }
    const auto found = report::scan_log_with(log, argv[2], argv[1]);
    if (!found) {
        std::fprintf(stderr, "kernel_scan: this processor cannot run a kernel named %s\n", argv[1]);
        return 2;
    }
    std::printf("%lld %lld %lld %lld %.8s %.8s\n", static_cast<long long>(found->total),
                static_cast<long long>(found->uploaded), static_cast<long long>(found->user_total),
                static_cast<long long>(found->user_uploaded), found->start_date.data(),
                found->end_date.data());
    return 0;
}
