#!/bin/sh
# Checks that a library's include path holds the layering: with the include directories
# its sources compile with, each header it may use compiles and each header of a layer it
# may not use is not found. A one-line file for each, compiled for its syntax alone.
#
# usage: check_includes.sh COMPILER LIBRARY "MAY_USE..." "MAY_NOT_USE..." INCLUDE_DIR...
set -eu

compiler=$1
library=$2
may_use=$3
may_not_use=$4
shift 4
flags=
for dir in "$@"; do
  flags="$flags -I$dir"
done

compiles() {
  # shellcheck disable=SC2086 # the flags split on purpose
  printf '#include %s\n' "$1" | "$compiler" -std=c++20 -fsyntax-only $flags -x c++ - 2>&1
}

failed=
for header in $may_use; do
  if ! out=$(compiles "$header"); then
    printf '%s\n' "$out" >&2
    failed="$failed $header(should compile)"
  fi
done
for header in $may_not_use; do
  if out=$(compiles "$header"); then
    failed="$failed $header(compiles)"
  elif ! printf '%s\n' "$out" | grep -q 'No such file or directory'; then
    printf '%s\n' "$out" >&2
    failed="$failed $header(fails for another reason)"
  fi
done
if [ -n "$failed" ]; then
  echo "FAIL: the $library library's include path:$failed" >&2
  exit 1
fi
echo "the $library library reaches what it may use and nothing above or beside it"
