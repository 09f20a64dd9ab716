#!/bin/sh
# Builds the doors of this directory against an installed screen library and door kit, runs
# them and compares their output byte for byte:
#   cmake/     a CMake project: find_package(xferbar 2.0 REQUIRED COMPONENTS screen door),
#              a screen door and a door on the kit, with every installed header compiled
#              alone and after <curses.h>;
#   makefile/  a plain Makefile: pkg-config --cflags --libs xferbar-screen, <curses.h> first,
#              every warning on: the curses door, and the door basics and the <term.h>
#              door, which are built by g++ and clang (when installed) for C++17 and C++20;
#              and the example of xferbar-door(3) as its installed page shows it
#              (pkg-config xferbar-door).
# It checks too that the headers, compiled as C++14, say that they need C++17.
# It also checks how the CMake package answers version and component requests, and that
# the installed headers include only <xferbar/...> and standard headers and define no macros.
#
# usage: check_consumers.sh WORK_DIR INSTALLED_PREFIX [SYSROOT]
#   INSTALLED_PREFIX  where the tree is on disk, e.g. a prefix of cmake --install, or
#                     UNPACKED/usr for a Debian package unpacked into UNPACKED, which is
#                     then the SYSROOT (its pkg-config file names /usr).
# The compiler and its flags come from CXX and CXXFLAGS, as for make and cmake; the CMake
# project is configured with CMAKE_GENERATOR and CMAKE_BUILD_TYPE when they are set.
set -eu

work=$1
installed=$2
sysroot=${3:-}
source_dir=$(cd "$(dirname "$0")" && pwd)
. "$source_dir/../support/require_tools.sh"
. "$source_dir/../support/steps.sh"
require_tools cmake make pkg-config "${CXX:-c++}" cmp od grep find basename



# compare EXPECTED ACTUAL NAME
compare() {
  if ! cmp -s "$1" "$2"; then
    echo "expected:" >&2
    od -c "$1" >&2
    echo "got:" >&2
    od -c "$2" >&2
    fail "$3: output differs from the expected bytes"
  fi
}

rm -rf "$work"
mkdir -p "$work/find"

headers=$installed/include/xferbar
[ -d "$headers" ] || fail "no headers in $headers"
directive='^[[:space:]]*#[[:space:]]*'
if grep -rnE "$directive(define|include[[:space:]]*\"|include[[:space:]]*<n?curses)" "$headers" >&2; then
  fail "installed headers above define a macro, include by a quoted path or include curses"
fi

# The libraries are built with 64-bit file offsets and do not ask their users for them, which
# holds only while no installed type depends on the size of an offset.
if grep -rnwE 'off_t|off64_t|fpos_t|ino_t|blkcnt_t|struct[[:space:]]+stat' "$headers" >&2; then
  fail "installed headers above use a type whose size depends on _FILE_OFFSET_BITS"
fi

pc=$(find "$installed" -name xferbar-screen.pc)
[ -n "$pc" ] || fail "no xferbar-screen.pc under $installed"
libdir=$(dirname "$(dirname "$pc")")
# Only the installed library, never one installed elsewhere; a shared build's doors find
# its libraries at run time the same way.
PKG_CONFIG_LIBDIR=$(dirname "$pc")
PKG_CONFIG_SYSROOT_DIR=$sysroot
LD_LIBRARY_PATH=$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
export PKG_CONFIG_LIBDIR PKG_CONFIG_SYSROOT_DIR LD_LIBRARY_PATH

# The CMake door.
set -- -DCMAKE_PREFIX_PATH="$installed"
[ -n "${CMAKE_BUILD_TYPE:-}" ] && set -- "$@" -DCMAKE_BUILD_TYPE="$CMAKE_BUILD_TYPE"
step "$work/cmake-configure.log" cmake -S "$source_dir/cmake" -B "$work/cmake" "$@"
found=$(sed -n 's/^xferbar_DIR:PATH=//p' "$work/cmake/CMakeCache.txt")
case $found in
  "$installed"/*) ;;
  *) fail "find_package found xferbar in '$found', not under $installed" ;;
esac
step "$work/cmake-build.log" cmake --build "$work/cmake"
"$work/cmake/box_demo" >"$work/box_demo.out"
# set_color(11), then the doublebox from (1, 1) to (4, 3), then "ok" at (2, 2); then in
# UTF-8 the double line from (1, 4) to (4, 4), four U+2550; UTF-8 text and the light shade
# at (1, 5) as they are, and at (1, 6) in code page 437.
{
  printf '\033[0;1;0;36m'
  printf '\033[1;1H\311\033[1;2H\315\315\273'
  printf '\033[2;1H\272\033[2;4H\272'
  printf '\033[3;1H\310\033[3;2H\315\315\274'
  printf '\033[2;2Hok\r\n'
  printf '\033[4;1H\342\225\220\342\225\220\342\225\220\342\225\220'
  printf '\033[5;1HCaf\303\251\342\226\221'
  printf '\033[6;1HCaf\202\260'
} >"$work/box_demo.expected"
compare "$work/box_demo.expected" "$work/box_demo.out" box_demo

# The door kit's door: the caller from a DOOR32.SYS, standard input at its end at once.
mkdir -p "$work/node1"
printf '2\r\n-1\r\n0\r\nBBS\r\n1\r\nSam Sysop\r\nsam  \r\n10\r\n30\r\n1\r\n1\r\n' \
  >"$work/node1/DOOR32.SYS"
"$work/cmake/door_kit" "$work/node1/DOOR32.SYS" </dev/null >"$work/door_kit.out"
printf '\033[1;1HHello, sam gone\r\n' >"$work/door_kit.expected"
compare "$work/door_kit.expected" "$work/door_kit.out" door_kit

# The Makefile door, built in a copy of its directory.
cp -R "$source_dir/makefile" "$work/makefile"
step "$work/make.log" make -C "$work/makefile"
"$work/makefile/curses_door" >"$work/curses_door.out"
# set_attr(0x1E): yellow with intensity, then the blue background; the singlebox from
# (1, 1) to (3, 3); the door's own global at (2, 2).
{
  printf '\033[0;1;0;33m\033[44m'
  printf '\033[1;1H\332\033[1;2H\304\277'
  printf '\033[2;1H\263\033[2;3H\263'
  printf '\033[3;1H\300\033[3;2H\304\331'
  printf '\033[2;2Hmain\r\n'
} >"$work/curses_door.expected"
compare "$work/curses_door.expected" "$work/curses_door.out" curses_door

# The door of xferbar-door(3)'s EXAMPLES, taken from the installed page as a door author
# would copy it, built with pkg-config, given the caller's motto.
page=$(find "$installed" -name 'xferbar-door.3*' | head -n 1)
[ -n "$page" ] || fail "no xferbar-door(3) under $installed"
case $page in
  *.gz) zcat "$page" ;;
  *) cat "$page" ;;
esac | sed -n '/^\.SH EXAMPLES/,/^\.SH/p' | sed '1,/^\.EX/d; /^\.EE/,$d; s/\\e/\\/g' \
  >"$work/makefile/manual_door.cpp"
step "$work/manual_door.log" make -C "$work/makefile" manual_door
status=0
printf 'Go\r' | "$work/makefile/manual_door" --dropfile="$work/node1/DOOR32.SYS" \
  >"$work/manual_door.out" || status=$?
[ "$status" -eq 0 ] || fail "the door of xferbar-door(3) exited with status $status"
{
  printf '\033[2J\033[1;1HHello, sam. Your motto: Go\r\n'
  printf '\033[0;1;33;40mGo%38s\033[0;37;40m\r\n' ''
} >"$work/manual_door.expected"
compare "$work/manual_door.expected" "$work/manual_door.out" manual_door

# The door basics, built by each compiler at hand for C++17 and C++20 with every warning on.
# A sanitizer's flags are the library's compiler's own, so another compiler skips them.
{
  printf 'printf first|'
  printf '\033[?25l'
  printf '\033[1;1H\304\304\033[2;1H\304\304\033[1;3H\272'
  printf '\033[2;4Hat\033[K\033[0m\033[?25h'
  printf '\333\260\030\333\333'
  printf 'raw\r\n\n'
  printf 'text\r\n'
  printf '|printf last'
} >"$work/door_basics.expected"
# The <term.h> door: the clear, the blue background and two rows down under their ansi_
# names, nothing for a movement by 0; two full blocks and UTF-8 text on a code page 437
# output, then the same on a UTF-8 one, then an integer code beyond the bytes.
{
  printf '\033[2J\033[44m\033[2B'
  printf '\033[3;1H\333\333Caf\202\r\n'
  printf '\033[4;1H\342\226\210\342\226\210Caf\303\251\r\n'
  printf '?'
} >"$work/term_door.expected"
compilers=${CXX:-c++}
case ${CXXFLAGS:-} in
  *-fsanitize*) ;;
  *) command -v clang++ >/dev/null 2>&1 && compilers="$compilers clang++" ;;
esac
for compiler in $compilers; do
  flags=
  [ "$compiler" = "${CXX:-c++}" ] && flags=${CXXFLAGS:-}
  for std in c++17 c++20; do
    name=door_basics-$(basename "$compiler")-$std
    step "$work/$name.log" make -B -C "$work/makefile" door_basics CXX="$compiler" STD="$std" \
      CXXFLAGS="$flags"
    status=0
    "$work/makefile/door_basics" >"$work/$name.out" || status=$?
    [ "$status" -eq 0 ] ||
      fail "$name: a sink that failed with EPIPE was not what output_error() returned"
    compare "$work/door_basics.expected" "$work/$name.out" "$name"
    name=term_door-$(basename "$compiler")-$std
    step "$work/$name.log" make -B -C "$work/makefile" term_door CXX="$compiler" STD="$std" \
      CXXFLAGS="$flags"
    "$work/makefile/term_door" >"$work/$name.out"
    compare "$work/term_door.expected" "$work/$name.out" "$name"
  done
done

# Older than C++17, the headers stop with a message that names the standard they need.
status=0
echo '#include <xferbar/screen.hpp>' |
  "${CXX:-c++}" -std=c++14 -fsyntax-only -x c++ $(pkg-config --cflags xferbar-screen) - \
    >"$work/cxx14.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "the headers compiled as C++14"
grep -q 'needs C++17 or later' "$work/cxx14.log" ||
  { cat "$work/cxx14.log" >&2; fail "compiled as C++14, the headers did not say they need C++17"; }

# Requests the CMake package accepts (ok) and refuses (with the message it gives).
while IFS='|' read -r request outcome message; do
  dir=$work/find/$(printf '%s' "$request" | tr -c 'A-Za-z0-9.' '_')
  status=0
  cmake -S "$source_dir/find_request" -B "$dir" -DCMAKE_PREFIX_PATH="$installed" \
    -DXFERBAR_REQUEST="$request" >"$dir.log" 2>&1 || status=$?
  if [ "$outcome" = ok ]; then
    [ "$status" -eq 0 ] || { cat "$dir.log" >&2; fail "find_package(xferbar $request) failed"; }
  else
    [ "$status" -ne 0 ] || fail "find_package(xferbar $request) succeeded"
    # CMake wraps its messages: compare with the line breaks and indents taken out.
    tr -s ' \n' ' ' <"$dir.log" | grep -qF "$message" ||
      { cat "$dir.log" >&2; fail "find_package(xferbar $request) did not say: $message"; }
  fi
done <<'REQUESTS'
2.0 COMPONENTS screen|ok|
2.0 COMPONENTS screen OPTIONAL_COMPONENTS chart|ok|
1.0 COMPONENTS screen|refused|compatible with requested version "1.0"
3.0 COMPONENTS screen|refused|compatible with requested version "3.0"
2.0 COMPONENTS screen door|ok|
2.0 COMPONENTS screen chart|refused|xferbar has no component chart; its components are screen and door
REQUESTS
