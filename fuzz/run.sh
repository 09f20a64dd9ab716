#!/usr/bin/env bash
# Builds the scan fuzzer with clang and runs it for a bounded time.
#   fuzz/run.sh [SECONDS]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! command -v clang++ >/dev/null; then
  echo "fuzz/run.sh needs clang++ and its libFuzzer runtime (Debian: apt-get install clang libclang-rt-14-dev)" >&2
  exit 1
fi
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz --target scan_fuzzer make_seeds -j"$(nproc)"
corpus=build-fuzz/corpus
mkdir -p "$corpus"
cp fuzz/seeds/* "$corpus"/
./build-fuzz/make_seeds "$corpus"
./build-fuzz/scan_fuzzer -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$corpus"
