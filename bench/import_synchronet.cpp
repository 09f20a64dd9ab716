// How fast xferbar-import reads Synchronet's daily logs: a day's log of many sessions, as
// Synchronet writes it, read in memory on one core.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "import/synchronet_log.hpp"

namespace {

// Sessions of a busy day: the time and logon lines, the lines a session writes besides its
// transfers, uploads and downloads in the current and the older wordings, message packets.
std::string synchronet_day(std::size_t bytes) {
    constexpr std::array<const char*, 6> callers{"Mary Jones",  "Bob Smith",   "Carol Ng",
                                                 "Dave O'Neil", "Erin Castle", "Frank Z"};
    std::string log;
    log.reserve(bytes + 1024);
    for (std::size_t session = 0; log.size() < bytes; ++session) {
        const std::size_t hour = session % 12 + 1;
        const std::string node = std::to_string(session % 8 + 1);
        log += "@  " + std::string(hour < 10 ? "0" : "") + std::to_string(hour) + ":" +
               std::to_string(10 + session % 50) + (session % 2 ? "p" : "a") +
               "  Mon Dec 01 2025            Node   " + node + "\r\n";
        std::string caller = callers[session % callers.size()];
        caller.resize(25, ' ');
        log +=
            "++ (" + std::string("000") + node + ")  " + caller + "  Logon 1234 - " + node + "\r\n";
        log += "N  Scanned 12 message areas\r\n";
        log += "D- downloaded QWK packet\r\n";
        log += "U+ uploaded BWAVE210.ZIP (346509 bytes) to Main Uploads\r\n";
        log += "D- downloaded SBBS320.ZIP (1203456 bytes) from Main Synchronet\r\n";
        log +=
            "D- downloaded A_long_file_name_of_a_kind_that_today's_callers_upload_2025.tar.gz "
            "(90210 bytes) from Main Linux\r\n";
        log += "U+ Uploaded REP packet\r\n";
        log += "D- downloaded OLDFORM.ZIP from Main Files\r\n";
        log += "-  Logoff after 12 minutes\r\n";
    }
    return log;
}

void read_synchronet_log(benchmark::State& state) {
    const std::string log = synchronet_day(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        import::source_read found;
        import::read_synchronet_day(log, import::civil_date{2025, 12, 1}, found);
        benchmark::DoNotOptimize(found.transfers().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(log.size()));
}

BENCHMARK(read_synchronet_log)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
