# The yardstick of xferbar-import's first import: a plain awk script that writes the same
# files.log lines from Synchronet's daily logs (MMDDYY.log) as the import does from the
# synthetic logs of bench/make_bbs_logs, given the logs in the order of their days:
#
#   mawk -f bench/synchronet_files_log.awk $(bench/days_in_order.sh LOGS) > files.log
#
# It knows the wordings those logs hold (3.20's sizes and 3.17's lines without them), puts
# a day's lines in the order of their sessions' minutes as the import does (a bucket for
# each minute) and cuts a line at 78 characters; it needs no state and no other caller's
# names, which the synthetic file names do not hold.
BEGIN { ORS = "\r\n" }
FNR == 1 {
    flush()
    n = split(FILENAME, part, "/")
    day = substr(part[n], 5, 2) substr(part[n], 1, 2) substr(part[n], 3, 2)
}
END { flush() }
{ sub(/\r$/, "") }
/^@  / {
    hour = substr($2, 1, 2) % 12
    if (substr($2, 6, 1) == "p") hour += 12
    minute = hour * 60 + substr($2, 4, 2)
    clock = sprintf("%02d:%s", hour, substr($2, 4, 2))
    next
}
/^\+\+ \(/ {
    caller = substr($0, 12, 25)
    sub(/ +$/, "", caller)
    next
}
/^U\+ uploaded / { line(substr($0, 13), "U/L", " to "); next }
/^D- downloaded / { line(substr($0, 15), "D/L", " from "); next }

# The name ends before the size, or else before the last `word` (" to ", " from ").
function line(rest, marker, word,    file, end_at, tail, at, out) {
    if (rest ~ /^(QWK|REP) packet/) return
    if (match(rest, / \([0-9]+ bytes\)/)) {
        file = substr(rest, 1, RSTART - 1)
    } else {
        end_at = 0
        for (tail = rest; (at = index(tail, word)) > 0; tail = substr(rest, end_at + 1))
            end_at += at
        file = end_at > 0 ? substr(rest, 1, end_at - 1) : rest
    }
    out = day " " clock " " caller " " marker " " file
    bucket[minute] = bucket[minute] (length(out) > 78 ? substr(out, 1, 78) : out) ORS
    if (minute < first) first = minute
    if (minute > last) last = minute
}

function flush(    m) {
    for (m = first; m <= last; ++m) {
        if (m in bucket) {
            printf "%s", bucket[m]
            delete bucket[m]
        }
    }
    first = 1440
    last = -1
}
