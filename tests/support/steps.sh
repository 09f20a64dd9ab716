# shellcheck shell=sh
# Sourced by the test scripts (sh or bash): fail MESSAGE ends the script with it on stderr;
# step LOG COMMAND... runs COMMAND with its output in LOG, shown only when it fails.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

step() {
  step_log=$1
  shift
  if ! "$@" >"$step_log" 2>&1; then
    cat "$step_log" >&2
    fail "$* (log: $step_log)"
  fi
}
