#!/bin/sh
# Installs the current build into a fresh prefix, builds the consumer project against that
# copy alone, runs it and compares its output byte for byte.
#
# usage: run_consumer.sh CMAKE BUILD_DIR WORK_DIR GENERATOR CXX_COMPILER BUILD_TYPE CXX_FLAGS
set -eu

cmake=$1
build_dir=$2
work=$3
generator=$4
compiler=$5
build_type=$6
flags=$7
source_dir=$(cd "$(dirname "$0")" && pwd)

# Runs a command with its output in a log, shown only when the command fails.
step() {
  log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    cat "$log"
    exit 1
  fi
}

rm -rf "$work"
mkdir -p "$work"

step "$work/install.log" "$cmake" --install "$build_dir" --prefix "$work/prefix"

# The same compiler and flags as the installed library, so that e.g. a sanitizer build
# links its own runtime into the consumer too.
step "$work/configure.log" "$cmake" -S "$source_dir" -B "$work/build" -G "$generator" \
  -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_BUILD_TYPE="$build_type" \
  -DCMAKE_CXX_FLAGS="$flags"
step "$work/build.log" "$cmake" --build "$work/build"

"$work/build/box_demo" >"$work/output"

# set_color(11), then the doublebox from (1, 1) to (4, 3), then "ok" at (2, 2).
printf '\033[0;1;0;36m' >"$work/expected"
printf '\033[1;1H\311\033[1;2H\315\315\273' >>"$work/expected"
printf '\033[2;1H\272\033[2;4H\272' >>"$work/expected"
printf '\033[3;1H\310\033[3;2H\315\315\274' >>"$work/expected"
printf '\033[2;2Hok\r\n' >>"$work/expected"

if ! cmp "$work/expected" "$work/output"; then
  echo "expected:"
  od -c "$work/expected"
  echo "got:"
  od -c "$work/output"
  exit 1
fi
