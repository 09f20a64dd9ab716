// Writes a BBS's log directory of synthetic logs, for the import's benchmark.
//
//   make_bbs_logs FORMAT MEGABYTES DIR [FIRST_DAY]
//
// synchronet  DIR/MMDDYY.log, a megabyte a day
// wwiv        DIR/YYMMDD.log, a megabyte a day
// mystic      DIR/node1.log to node8.log, each day's lines appended to each node's log
//
// Days are counted from 1 January 2020; FIRST_DAY (default 0) starts later, so that a second
// call adds new days to the same directory.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "bbs_logs.hpp"

namespace {

constexpr std::size_t megabyte = 1000 * 1000;
constexpr std::size_t nodes = 8;

void write(const std::string& path, const std::string& text, bool append) {
    std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    out << text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: make_bbs_logs FORMAT MEGABYTES DIR [FIRST_DAY]\n");
        return 2;
    }
    const std::string_view format = argv[1];
    const auto days = static_cast<std::size_t>(std::atoll(argv[2]));
    const std::string dir = argv[3];
    const auto first = static_cast<std::size_t>(argc == 5 ? std::atoll(argv[4]) : 0);
    for (std::size_t n = first; n < first + days; ++n) {
        const bench::day d = bench::day_number(n);
        if (format == "synchronet") {
            write(dir + "/" + bench::two(d.month) + bench::two(d.day) + bench::two(d.year) + ".log",
                  bench::synchronet_day(d, megabyte), false);
        } else if (format == "wwiv") {
            write(dir + "/" + bench::two(d.year) + bench::two(d.month) + bench::two(d.day) + ".log",
                  bench::wwiv_day(d, megabyte), false);
        } else if (format == "mystic") {
            for (std::size_t node = 1; node <= nodes; ++node) {
                write(dir + "/node" + std::to_string(node) + ".log",
                      bench::mystic_day(d, megabyte / nodes, node), true);
            }
        } else {
            std::fprintf(stderr, "make_bbs_logs: unknown format %s\n", argv[1]);
            return 2;
        }
    }
    return 0;
}
