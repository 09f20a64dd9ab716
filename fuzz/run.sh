#!/usr/bin/env bash
# Builds the scan fuzzer with clang and runs it for a bounded time.
#   fuzz/run.sh [SECONDS]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz --target scan_fuzzer -j"$(nproc)"
corpus=build-fuzz/corpus
mkdir -p "$corpus"
cp fuzz/seeds/* "$corpus"/
./build-fuzz/scan_fuzzer -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$corpus"
