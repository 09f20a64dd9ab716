#!/usr/bin/env bash
# Measures the start-up of a run on the sample BBS against a plain fgets/strstr program on the
# same log, then the scan on synthetic logs read from the page cache, against `wc -l` on the
# same file and, on the typical log, against the plain scan; prints Markdown tables of the
# medians of STARTUP_RUNS (default 1000) and RUNS runs (default 15). The scan's rows cover
# user names that match almost everywhere, logs built against the name, and each kernel the
# processor can run.
#
#   bench/run.sh [MEGABYTES] [DIR]
#
# MEGABYTES is the size of the typical log (default 1000); the odd logs are 300 MB. DIR
# (default /tmp/xferbar-bench) holds one BBS directory per log. Needs hyperfine.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v hyperfine >/dev/null; then
  echo "bench/run.sh needs hyperfine (Debian: apt-get install hyperfine)" >&2
  exit 1
fi
size=${1:-1000}
dir=${2:-/tmp/xferbar-bench}
runs=${RUNS:-15}
startup_runs=${STARTUP_RUNS:-1000}

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DXFERBAR_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target xferbar make_log plain_scan kernel_scan >/dev/null
bin=$PWD/build-bench

median() { # hyperfine JSON -> median seconds of the benchmark with index $2
  python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['results'][int(sys.argv[2])]['median'])" "$1" "$2"
}

# Nearly every call of a door reads a small log, so its start-up is what a caller waits for.
# The plain program and xferbar run in turn, round after round, and each round gives one
# ratio, so that both see the same machine however its load drifts.
startup_rounds=10
startup_table=$(mktemp)
for ((round = 0; round < startup_rounds; ++round)); do
  json=$(mktemp)
  hyperfine -N --style none --warmup 20 --runs $((startup_runs / startup_rounds)) \
    --export-json "$json" \
    "$bin/bench/plain_scan 'John Smith' examples/bbs/files.log" \
    "$bin/xferbar n John_Smith examples/bbs" >/dev/null 2>&1
  echo "$(median "$json" 0) $(median "$json" 1)" >>"$startup_table"
  rm -f "$json"
done
echo "| log | size | plain loop | xferbar | xferbar / plain |"
echo "|---|---|---|---|---|"
python3 -c "
import statistics, sys
rounds = [tuple(map(float, line.split())) for line in open(sys.argv[1])]
p = statistics.median(r[0] for r in rounds)
x = statistics.median(r[1] for r in rounds)
ratio = statistics.median(r[1] / r[0] for r in rounds)
print(f'| sample BBS, start-up | {sys.argv[2]} bytes | {p * 1e3:.2f} ms | {x * 1e3:.2f} ms | {ratio:.2f}× |')
" "$startup_table" "$(stat -c %s examples/bbs/files.log)"
rm -f "$startup_table"
echo

mkdir -p "$dir"
cd "$dir"

# A name as long as the program takes, made of the letter the letter logs are made of.
letters=$(printf 'a%.0s' {1..39})
# name | generator kind | megabytes | user name | kernel (empty: the program, which takes
# the fastest; otherwise the scan with that kernel)
cases=(
  "typical|typical|$size|John_Smith|"
  "typical, name a space|typical|$size|_|"
  "typical, name 1|typical|$size|1|"
  "typical, name o|typical|$size|o|"
  "typical, name Jo|typical|$size|Jo|"
  "typical, SSE2 kernel|typical|$size|John_Smith|sse2"
  "typical, plain-code kernel|typical|$size|John_Smith|portable"
  "empty user name|typical|300||"
  "one 300 MB line|one-line|300|John_Smith|"
  "lines of 200 characters|long-lines|300|John_Smith|"
  "name almost everywhere|near-user|300|John_Smith|"
  "runs of NUL|nul|300|John_Smith|"
  "runs of CR|cr|300|John_Smith|"
  "only empty lines|empty-lines|300|John_Smith|"
  "lines of a, name a|letters|300|a|"
  "lines of a, name of 39 a|letters|300|$letters|"
  "one line of a, name of 39 a|letter-line|300|$letters|"
)

echo "| log | size | wc -l | xferbar | MB/s | xferbar / wc -l | plain / xferbar | peak RSS |"
echo "|---|---|---|---|---|---|---|---|"
for entry in "${cases[@]}"; do
  IFS='|' read -r name kind megabytes user kernel <<<"$entry"
  if [[ -n $kernel ]] && ! "$bin/bench/kernel_scan" "$kernel" x /dev/null >/dev/null 2>&1; then
    continue  # a kernel this processor cannot run
  fi
  bbs="$kind-$megabytes"
  mkdir -p "$bbs"
  [[ -s "$bbs/files.log" ]] || "$bin/bench/make_log" "$kind" "$megabytes" >"$bbs/files.log"
  bytes=$(stat -c %s "$bbs/files.log")
  if [[ -z $kernel ]]; then
    scan=("$bin/xferbar" n "$user" "$bbs")
  else
    scan=("$bin/bench/kernel_scan" "$kernel" "${user//_/ }" "$bbs/files.log")
  fi
  commands=("wc -l $bbs/files.log" "$(printf '%q ' "${scan[@]}")")
  if [[ $name == typical ]]; then
    commands+=("$bin/bench/plain_scan '${user//_/ }' $bbs/files.log")
  fi
  json=$(mktemp)
  hyperfine -N --style none --warmup 2 --runs "$runs" --export-json "$json" "${commands[@]}" >/dev/null
  wc_s=$(median "$json" 0)
  scan_s=$(median "$json" 1)
  plain="–"
  if ((${#commands[@]} == 3)); then
    plain=$(python3 -c "print(f'{$(median "$json" 2) / $scan_s:.1f}×')")
  fi
  rm -f "$json"
  rss=$(/usr/bin/time -f %M "${scan[@]}" 2>&1 >/dev/null | tail -1)
  python3 -c "
b, w, s = $bytes, $wc_s, $scan_s
print(f'| $name | {b / 1e6:.0f} MB | {w * 1e3:.0f} ms | {s * 1e3:.0f} ms | {b / s / 1e6:.0f} | {s / w:.2f}× | $plain | {$rss / 1024:.1f} MiB |')"
done
