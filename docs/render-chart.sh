#!/bin/sh
# Draws the chart page of the sample BBS into docs/chart.png, as a code page 437 terminal
# shows it. Needs a built ./build/xferbar and Debian's ansilove (apt-get install ansilove).
set -eu
cd "$(dirname "$0")/.."
if ! command -v ansilove >/dev/null; then
  echo "docs/render-chart.sh needs ansilove (Debian: apt-get install ansilove)" >&2
  exit 1
fi
if [ ! -x ./build/xferbar ]; then
  echo "docs/render-chart.sh needs a built ./build/xferbar (see the README)" >&2
  exit 1
fi

screen=$(mktemp --suffix=.ans)
trap 'rm -f "$screen"' EXIT

./build/xferbar c John_Smith examples/bbs >"$screen"
ansilove -q -t ans -o docs/chart.png "$screen"
