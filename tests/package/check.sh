#!/usr/bin/env bash
# What a sysop gets from a built tree: installs it into a temporary prefix and runs the
# installed xferbar on the sample BBS, renders the installed manual page, then builds the
# Debian package and checks its control fields, its contents and the program it holds.
#
#   tests/package/check.sh [BUILD_DIR]    (default: build; configured and built already)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=$(cd "${1:-$source_dir/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The text report of John Smith on examples/bbs as it reaches the caller: the screen
# cleared, every line ended with CR LF.
expected_report() {
  printf '\033[2J\033[1;1H'
  printf '%s\r\n' \
    'Total Transfers = 40' \
    'Total Downloads = 27' \
    'Total Uploads   = 13' \
    '' \
    'Your Transfers = 12' \
    'Your Downloads = 9' \
    'Your Uploads   = 3' \
    '' \
    'For period beginning 12/01/93, and ending 12/31/93'
}
expected_report >"$work/expected-report"

# Runs the program at $1 as a BBS does, from the sample's parent directory, and compares
# every byte of its report and its exit status.
check_program() {
  local program=$1 status=0
  (cd "$source_dir" && "$program" n John_Smith examples/bbs) >"$work/report" || status=$?
  [[ $status -eq 0 ]] || fail "$program exited with status $status"
  if ! cmp -s "$work/expected-report" "$work/report"; then
    od -c "$work/report" >&2
    fail "$program: report of examples/bbs differs from the expected bytes"
  fi
  status=0
  "$program" x >/dev/null || status=$?
  [[ $status -eq 1 ]] || fail "$program: a usage error exited with status $status, not 1"
}

# groff and man-db both render the page, plain or gzipped, with every warning on and
# report nothing.
check_man_page() {
  local page=$1 warnings
  [[ -f $page ]] || fail "no manual page at $page"
  warnings=$(zcat -f "$page" | groff -ww -man -z 2>&1)
  [[ -z $warnings ]] || fail "groff warns about $page: $warnings"
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man warns about $page: $warnings"
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[[ -n $version ]] || fail "$build_dir is not a configured build directory"

echo "-- install into a temporary prefix"
prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
check_program "$prefix/bin/xferbar"
check_man_page "$prefix/share/man/man1/xferbar.1"
found=$(MANPATH=$prefix/share/man man -w xferbar)
[[ $found == "$prefix/share/man/man1/xferbar.1" ]] || fail "man -w xferbar found '$found'"
grep -q "^\.TH XFERBAR 1 .*\"xferbar $version\"" "$prefix/share/man/man1/xferbar.1" ||
  fail "the manual page does not carry version $version"

echo "-- build the Debian package"
if ! cpack --config "$build_dir/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack could not build the package"
fi
deb=$work/package/xferbar_${version}-1_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no package $deb; cpack made: $(ls "$work/package")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == xferbar ]] || fail "package name is '$(field Package)'"
[[ $(field Version) == "$version-1" ]] || fail "package version is '$(field Version)'"
for runtime in libc6 libstdc++6; do
  [[ $(field Depends) == *"$runtime "* ]] || fail "Depends '$(field Depends)' lacks $runtime"
done
[[ -n $(field Maintainer) && -n $(field Description) ]] || fail "no Maintainer or Description"

echo "-- check the package's contents"
dpkg-deb -c "$deb" >"$work/contents"
# Owner and mode of every entry: root's, and nothing writable by others.
if awk '$2 != "root/root" || substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"' \
  "$work/contents" | grep .; then
  fail "entries above are not root's or are writable by group or others"
fi
grep -Eq '^-rwxr-xr-x .* \./usr/bin/xferbar$' "$work/contents" ||
  fail "no executable ./usr/bin/xferbar"
awk '$1 !~ /^d/ {print $6}' "$work/contents" | sort >"$work/files"
lib='lib(/[^/]+)?'
for required in \
  'usr/bin/xferbar' \
  'usr/share/man/man1/xferbar\.1\.gz' \
  "usr/$lib/libxferbar_screen\.a" \
  "usr/$lib/libxferbar_platform\.a" \
  'usr/include/xferbar/screen/screen\.hpp' \
  'usr/include/xferbar/platform/text_output\.hpp' \
  "usr/$lib/cmake/xferbar/xferbarConfig\.cmake" \
  "usr/$lib/cmake/xferbar/xferbarConfigVersion\.cmake" \
  "usr/$lib/cmake/xferbar/xferbarTargets\.cmake"; do
  grep -Eq "^\./$required\$" "$work/files" || fail "the package lacks $required"
done
# Nothing else: no test or benchmark program, no build-tree file.
allowed="^\./usr/(bin/xferbar|share/man/man1/xferbar\.1\.gz|$lib/(libxferbar_(screen|platform)\.a|cmake/xferbar/[^/]+\.cmake)|include/xferbar/(screen|platform)/[^/]+\.hpp)\$"
if grep -Ev "$allowed" "$work/files"; then
  fail "the package holds the unexpected files above"
fi

echo "-- run what the package holds"
dpkg-deb -x "$deb" "$work/root"
check_program "$work/root/usr/bin/xferbar"
check_man_page "$work/root/usr/share/man/man1/xferbar.1.gz"

echo "-- package checks passed: $(basename "$deb")"
