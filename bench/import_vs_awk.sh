#!/usr/bin/env bash
# The first import of MEGABYTES (default 400) of Synchronet's daily logs from
# bench/make_bbs_logs against bench/synchronet_files_log.awk, which writes the same lines
# (checked byte for byte first), run in turn with farm-bench (RUNS pairs, default 5;
# quote the medians); then a run that finds one new day on top of that history, and one
# that finds nothing new.
#
#   bench/import_vs_awk.sh [MEGABYTES] [DIR]
#
# DIR (default /tmp/xferbar-import-awk) holds the logs, the logs and the states. Needs mawk
# and farm-bench.
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-400}
dir=${2:-/tmp/xferbar-import-awk}
runs=${RUNS:-5}
here=$PWD

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DXFERBAR_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target xferbar-import make_bbs_logs >/dev/null
import=$here/build-bench/xferbar-import

rm -rf "$dir"
mkdir -p "$dir/logs"
cd "$dir"
"$here/build-bench/bench/make_bbs_logs" synchronet "$size" logs
awk_run="mawk -f $here/bench/synchronet_files_log.awk \$($here/bench/days_in_order.sh logs) > awk.log"
sh -c "$awk_run"
"$import" synchronet logs files.log
cmp files.log awk.log
echo "$(du -sb logs | cut -f1) bytes of logs, $(stat -c %s files.log) bytes of files.log, the same bytes"

echo "== first import (A) against mawk (B)"
farm-bench -n "$runs" --timeout 600 --vs "sh -c '$awk_run'" -- \
  sh -c "rm -f files.log .files.log.import-state; exec $import synchronet logs files.log"

# The history before the new day, linked back before each run: the import replaces the log
# by a rename, so the links keep it as it was.
ln -f files.log history.log
ln -f .files.log.import-state history.state
"$here/build-bench/bench/make_bbs_logs" synchronet 1 logs "$size"
echo "== one new day"
farm-bench -n "$runs" --timeout 600 -- \
  sh -c "ln -f history.log files.log; ln -f history.state .files.log.import-state; exec $import synchronet logs files.log"
echo "== nothing new"
farm-bench -n "$runs" --timeout 600 -- "$import" synchronet logs files.log
