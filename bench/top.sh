#!/usr/bin/env bash
# Times the top callers' page against the caller's page on the typical 1 GB log (or
# MEGABYTES), and the other pages that read each transfer's date and caller: the two
# commands of a row run in turn, pair after pair (RUNS pairs, default 5), and the row gives
# the median of the pairs' ratios, so that both see the same machine however its load
# drifts; with each command's median wall time and peak RSS. Prints a Markdown table.
#
#   bench/top.sh [MEGABYTES] [DIR]
#
# DIR (default /tmp/xferbar-bench) holds the log as bench/run.sh makes it, in typical-SIZE.
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-1000}
dir=${2:-/tmp/xferbar-bench}
runs=${RUNS:-5}

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DXFERBAR_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target xferbar make_log >/dev/null
bin=$PWD/build-bench

bbs="$dir/typical-$size"
mkdir -p "$bbs"
[[ -s "$bbs/files.log" ]] || "$bin/bench/make_log" typical "$size" >"$bbs/files.log"

# name | the options of the page timed, which is set against the caller's page of its mode
cases=(
  "top page, mode n|--top n"
  "top page, mode c|--top c"
  "top page of 99, mode n|--top=99 n"
  "top page, --since the log's middle|--since=1993-12-15 --top n"
  "text report, --since the log's middle|--since=1993-12-15 n"
  "JSON with the top lists|--format=json --top n"
)

echo "| page | against | page's median | against's median | ratio (median of pairs) | page's peak RSS |"
echo "|---|---|---|---|---|---|"
for entry in "${cases[@]}"; do
  IFS='|' read -r name options <<<"$entry"
  mode=${options##* }
  python3 - "$runs" "$name" "$mode" "$bin/xferbar" "$bbs" $options <<'PY'
import statistics, subprocess, sys, time
runs, name, mode, xferbar, bbs = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
page = [xferbar, *sys.argv[6:], "John_Smith", bbs]
against = [xferbar, mode, "John_Smith", bbs]

def run(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start

# The peak RSS as /usr/bin/time reports it: the forked Python's own would count in a
# getrusage of the child.
peak = subprocess.run(["/usr/bin/time", "-f", "%M", *page], stdout=subprocess.DEVNULL,
                      stderr=subprocess.PIPE, text=True, check=True).stderr.split()[-1]
run(page), run(against)  # warm the page cache
pairs = [(run(page), run(against)) for _ in range(runs)]
ratio = statistics.median(p / a for p, a in pairs)
p = statistics.median(p for p, _ in pairs)
a = statistics.median(a for _, a in pairs)
print(f"| {name} | caller's page, mode {mode} | {p * 1e3:.0f} ms | {a * 1e3:.0f} ms | {ratio:.2f}× | {int(peak) / 1024:.1f} MiB |")
PY
done
