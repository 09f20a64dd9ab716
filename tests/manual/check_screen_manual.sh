#!/bin/sh
# Checks that the library's manual page, xferbar-screen(3), shows every name the shared
# libraries export in its synopsis and explains it further down: a public function added
# without its entry fails here. The exported names are those of the Debian symbols files,
# which packaging holds to what the libraries export.
#
# usage: check_screen_manual.sh SOURCE_DIR
set -eu

source_dir=$1
. "$source_dir/tests/support/require_tools.sh"
. "$source_dir/tests/support/steps.sh"
require_tools c++filt sed grep sort

page=$source_dir/man/xferbar-screen.3.in
synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' "$page")
description=$(sed -n '/^\.SH DESCRIPTION/,$p' "$page")

# The last part of each exported name: xferbar::dos::set_sink(...) gives set_sink, the
# constructor and destructor of xferbar::dos::scoped_sink give scoped_sink. The detail
# namespace is the headers' own business.
names=$(sed -n 's/^ \(_Z[^@]*\)@.*/\1/p' "$source_dir"/cmake/debian/*/symbols | c++filt |
  grep -v '::detail::' | sed 's/(.*//; s/.*:://; s/^~//' | sort -u)
[ -n "$names" ] || fail "no exported names found in $source_dir/cmake/debian/*/symbols"

missing=
for name in $names; do
  printf '%s\n' "$synopsis" | grep -qw -- "$name" || missing="$missing $name(synopsis)"
  printf '%s\n' "$description" | grep -qw -- "$name" || missing="$missing $name(description)"
done
[ -z "$missing" ] || fail "xferbar-screen(3) does not show:$missing"
echo "xferbar-screen(3) shows and explains every exported name"
