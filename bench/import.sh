#!/usr/bin/env bash
# Measures xferbar-import on synthetic BBS logs of 10, 100 and 400 MB (or SIZES): the first
# import, a run with one new day on top of that history, and a run with nothing new; wall
# time and peak RSS. Each time is the fastest of RUNS runs (default 5): on a shared machine
# the others' load only ever adds to a run's time.
# Prints a Markdown table.
#
#   bench/import.sh [DIR]
#
# DIR (default /tmp/xferbar-import-bench) holds one BBS directory per format and size.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-/tmp/xferbar-import-bench}
runs=${RUNS:-5}
sizes=${SIZES:-10 100 400}
formats=${FORMATS:-synchronet wwiv mystic}

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DXFERBAR_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target xferbar-import make_bbs_logs >/dev/null
import=$PWD/build-bench/xferbar-import
make_logs=$PWD/build-bench/bench/make_bbs_logs

# Runs "$@" and prints "seconds kilobytes" of the run: the wall time, and the peak RSS as
# /usr/bin/time -v reports it (getrusage of the child).
measure() {
  python3 -c "
import resource, subprocess, sys, time
start = time.perf_counter()
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
took = time.perf_counter() - start
print(f'{took:.4f}', resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)" "$@"
}

fastest() {
  sort -n | head -1
}

echo "| format | logs | files.log | first import | MB/s | peak RSS | one new day | nothing new |"
echo "|---|---|---|---|---|---|---|---|"
for format in $formats; do
  for size in $sizes; do
    bbs="$dir/$format-$size"
    rm -rf "$bbs"
    mkdir -p "$bbs/logs"
    "$make_logs" "$format" "$size" "$bbs/logs"
    bytes=$(du -sb "$bbs/logs" | cut -f1)
    first_times=()
    rss=0
    for ((i = 0; i < runs; ++i)); do
      rm -f "$bbs/files.log" "$bbs/.files.log.import-state"
      read -r seconds kb < <(measure "$import" "$format" "$bbs/logs" "$bbs/files.log")
      first_times+=("$seconds")
      ((kb > rss)) && rss=$kb
    done
    first=$(printf '%s\n' "${first_times[@]}" | fastest)
    log_bytes=$(stat -c %s "$bbs/files.log")
    day_times=()
    for ((i = 0; i < runs; ++i)); do
      "$make_logs" "$format" 1 "$bbs/logs" $((size + i))
      read -r seconds kb < <(measure "$import" "$format" "$bbs/logs" "$bbs/files.log")
      day_times+=("$seconds")
    done
    day=$(printf '%s\n' "${day_times[@]}" | fastest)
    read -r nothing kb < <(measure "$import" "$format" "$bbs/logs" "$bbs/files.log")
    python3 -c "
b, f, d, n, r, l = $bytes, $first, $day, $nothing, $rss, $log_bytes
print(f'| $format | {b / 1e6:.0f} MB | {l / 1e6:.0f} MB | {f:.3f} s | {b / f / 1e6:.0f} | {r / 1024:.1f} MiB | {d:.3f} s | {n:.3f} s |')"
  done
done
