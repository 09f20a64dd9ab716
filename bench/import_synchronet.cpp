// How fast xferbar-import reads Synchronet's daily logs: a day's log of many sessions, as
// Synchronet writes it, read in memory on one core. bench/import.sh measures whole runs.
#include <benchmark/benchmark.h>

#include <string>

#include "bbs_logs.hpp"
#include "import/readers/synchronet_log.hpp"

namespace {

void read_synchronet_log(benchmark::State& state) {
    const std::string log =
        bench::synchronet_day({2025, 12, 1}, static_cast<std::size_t>(state.range(0)));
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
