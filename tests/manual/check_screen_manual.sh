#!/bin/sh
# Checks that the library's manual page, xferbar-screen(3), shows every name the shared
# libraries export in its synopsis and explains it further down: a public function added
# without its entry fails here. The exported names are those of the Debian symbols files,
# which packaging holds to what the libraries export.
#
# usage: check_screen_manual.sh SOURCE_DIR [PAGE PACKAGE...]
#   PAGE and the runtime packages whose symbols it must show: xferbar-screen with
#   libxferbar-screen2 and libxferbar-platform2 unless given (xferbar-door libxferbar-door2
#   for the door kit's page).
set -eu

source_dir=$1
shift
page_name=${1:-xferbar-screen}
[ $# -gt 0 ] && shift
packages=${*:-libxferbar-screen2 libxferbar-platform2}
. "$source_dir/tests/support/require_tools.sh"
. "$source_dir/tests/support/steps.sh"
require_tools c++filt sed grep sort

page=$source_dir/man/$page_name.3.in
synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' "$page")
description=$(sed -n '/^\.SH DESCRIPTION/,$p' "$page")

# The last part of each exported name: xferbar::dos::set_sink(...) gives set_sink, the
# constructor and destructor of xferbar::dos::scoped_sink give scoped_sink, and a function
# that returns a std::string loses the ABI tag c++filt shows ([abi:cxx11]). The detail
# namespace is the headers' own business.
symbols=
for package in $packages; do
  symbols="$symbols $source_dir/cmake/debian/$package/symbols"
done
# shellcheck disable=SC2086 # the list of files splits on purpose
names=$(sed -n 's/^ \(_Z[^@]*\)@.*/\1/p' $symbols | c++filt |
  grep -v '::detail::' | sed 's/\[abi:[^]]*\]//g; s/(.*//; s/.*:://; s/^~//' | sort -u)
[ -n "$names" ] || fail "no exported names found in$symbols"

missing=
for name in $names; do
  printf '%s\n' "$synopsis" | grep -qw -- "$name" || missing="$missing $name(synopsis)"
  printf '%s\n' "$description" | grep -qw -- "$name" || missing="$missing $name(description)"
done
[ -z "$missing" ] || fail "$page_name(3) does not show:$missing"
echo "$page_name(3) shows and explains every exported name"
