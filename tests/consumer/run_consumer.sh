#!/bin/sh
# Installs the screen library into a fresh prefix and builds and runs the doors of
# check_consumers.sh against that copy alone.
#
# usage: run_consumer.sh MODE CMAKE SOURCE_DIR BUILD_DIR WORK_DIR GENERATOR CXX_COMPILER BUILD_TYPE CXX_FLAGS
#   MODE static  installs BUILD_DIR, the current build;
#   MODE shared  builds SOURCE_DIR again with BUILD_SHARED_LIBS=ON (in WORK_DIR) and installs
#                that, after checking its libraries' SONAMEs, links and exported names
#                and that the installed program finds them.
set -eu

mode=$1
cmake=$2
source_dir=$3
build_dir=$4
work=$5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/require_tools.sh"
. "$here/../support/steps.sh"
require_tools readelf nm sed grep

# The same compiler and flags as the library under test, so that e.g. a sanitizer build
# links its own runtime into the doors too.
CMAKE_GENERATOR=$6
CXX=$7
CMAKE_BUILD_TYPE=$8
CXXFLAGS=$9
export CMAKE_GENERATOR CXX CMAKE_BUILD_TYPE CXXFLAGS
PATH=$(dirname "$cmake"):$PATH



rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix

case $mode in
  static)
    step "$work/install.log" cmake --install "$build_dir" --prefix "$prefix"
    ;;
  shared)
    step "$work/configure.log" cmake -S "$source_dir" -B "$work/build" -DBUILD_SHARED_LIBS=ON \
      -DCMAKE_BUILD_TYPE="$CMAKE_BUILD_TYPE" \
      -DXFERBAR_BUILD_TESTS=OFF -DXFERBAR_BUILD_BENCH=OFF
    step "$work/build.log" cmake --build "$work/build" --parallel 4
    step "$work/install.log" cmake --install "$work/build" --prefix "$prefix"
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$work/build/CMakeCache.txt")
    for name in screen door platform; do
      lib=$(find "$prefix" -name "libxferbar_$name.so")
      [ -n "$lib" ] || fail "no libxferbar_$name.so installed"
      dir=$(dirname "$lib")
      [ ! -e "$dir/libxferbar_$name.a" ] || fail "a shared build installed libxferbar_$name.a"
      major=libxferbar_$name.so.${version%%.*}
      if [ "$(readlink "$lib")" != "$major" ] ||
        [ "$(readlink "$dir/$major")" != "libxferbar_$name.so.$version" ] ||
        [ ! -f "$dir/libxferbar_$name.so.$version" ]; then
        fail "libxferbar_$name.so does not link to $major and on to libxferbar_$name.so.$version"
      fi
      soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
      [ "$soname" = "$major" ] || fail "libxferbar_$name.so has SONAME '$soname', not $major"
      # Its interface is xferbar::, and nothing else.
      nm -DC --defined-only "$lib" | sed 's/^[0-9a-f]* //' >"$work/exported"
      if grep -Ev '^[A-Za-z] xferbar::' "$work/exported" >&2; then
        fail "libxferbar_$name.so exports the names above"
      fi
    done
    readelf -d "$prefix/bin/xferbar" | grep -q 'NEEDED.*libxferbar_platform\.so' ||
      fail "the shared build's program does not link libxferbar_platform.so"
    status=0
    (cd "$source_dir" && env -u LD_LIBRARY_PATH "$prefix/bin/xferbar" n John_Smith examples/bbs) \
      >"$work/report" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
      cat "$work/report" >&2
      fail "the installed program exited with status $status"
    fi
    ;;
  *)
    fail "unknown mode '$mode'"
    ;;
esac

sh "$here/check_consumers.sh" "$work/consumers" "$prefix"
