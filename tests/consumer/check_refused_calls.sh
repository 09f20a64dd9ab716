#!/bin/sh
# Checks that the screen library's headers refuse, at compile time, the calls whose argument
# is no character: each snippet below is a door that compiles, plus one such call, and
# must fail to compile; the door alone must compile, so that a failure is that call's.
#
# usage: check_refused_calls.sh SOURCE_DIR CXX_COMPILER
set -eu

source_dir=$1
cxx=$2
. "$source_dir/tests/support/require_tools.sh"
. "$source_dir/tests/support/steps.sh"
require_tools "$cxx"

door() {
  cat <<'DOOR'
#include <xferbar/screen.hpp>

int main() {
    xferbar::dos::write_char('\xDB');
    xferbar::dos::write_char(0xDB);
    xferbar::dos::write_char(0x1DBL);
    xferbar::dos::write_char(U'\u2588');
    xferbar::screen::hlin(1, 2, 1, 0xC4);
    xferbar::screen::hlin(1, 2, 1, U'\u2500');
DOOR
  printf '    %s\n}\n' "$1"
}

compiles() {
  door "$1" | "$cxx" -std=c++17 -fsyntax-only -x c++ -I"$source_dir/src/platform/include" \
    -I"$source_dir/src/screen/include" - 2>/dev/null
}

compiles ';' || fail "the door without a refused call does not compile"
while IFS= read -r call; do
  if compiles "$call"; then
    fail "compiled, but is no character: $call"
  fi
done <<'CALLS'
xferbar::dos::write_char(true);
xferbar::dos::write_char(1.5);
xferbar::dos::write_char(2.0f);
xferbar::screen::hlin(1, 2, 1, true);
xferbar::screen::hlin(1, 2, 1, 1.5);
xferbar::screen::hlin(1, 2, 1, "x");
xferbar::screen::vlin(1, 1, 2, nullptr);
xferbar::screen::fill_rectangle(1, 1, 2, 2, false);
xferbar::screen::draw_rectangle(1, 1, 2, 2, 0.5);
CALLS
echo "every call with no character is refused at compile time"
