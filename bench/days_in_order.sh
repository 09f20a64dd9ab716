#!/bin/sh
# Prints the Synchronet daily logs (MMDDYY.log) of the directory $1 in the order of their
# days, years of 80 or more in the 1900s, for bench/synchronet_files_log.awk.
for f in "$1"/*.log; do
  n=${f##*/}
  yy=${n#????}
  yy=${yy%%.*}
  century=20
  [ "$yy" -ge 80 ] && century=19
  echo "$century$yy${n%??.log} $f"
done | sort | cut -d' ' -f2
