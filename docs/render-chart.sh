#!/bin/sh
# Draws the chart page of the sample BBS into docs/chart.png, as a code page 437 terminal
# shows it. Needs a built ./build/xferbar and Debian's ansilove (apt-get install ansilove).
set -eu
cd "$(dirname "$0")/.."

screen=$(mktemp --suffix=.ans)
trap 'rm -f "$screen"' EXIT

./build/xferbar c John_Smith examples/bbs >"$screen"
ansilove -q -t ans -o docs/chart.png "$screen"
