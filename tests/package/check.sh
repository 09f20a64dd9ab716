#!/usr/bin/env bash
# What a sysop and a door author get from a build for the Debian packages: installs it into
# a temporary prefix and runs the installed xferbar on the sample BBS and xferbar-import on
# a small node log, renders the installed manual pages, then builds the five packages and
# checks their control fields, their contents, their hardening, the programs that xferbar
# holds, the shared libraries' interface and symbols files and, built against the unpacked
# libxferbar-screen-dev, the doors of tests/consumer; installs each install component alone
# and checks what it holds; installs, removes and purges the packages with dpkg in a root of
# their own, which must leave nothing behind. Builds the packages a second time from
# a second build directory and compares them byte for byte. Runs lintian on all of them when
# it is installed: no error and no warning may remain.
#
#   tests/package/check.sh [BUILD_DIR]
#     (default: build-package; configured with -DXFERBAR_DEBIAN_PACKAGE=ON and built already)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$source_dir/tests/support/require_tools.sh"
. "$source_dir/tests/support/steps.sh"
require_tools cmake cpack dpkg dpkg-deb dpkg-query dpkg-architecture groff man zcat file readelf nm \
  cmp od awk sha256sum tar sort find

build_arg=${1:-$source_dir/build-package}
[[ -d $build_arg ]] || { echo "FAIL: no build directory $build_arg" >&2; exit 1; }
build_dir=$(cd "$build_arg" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8


cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
[[ -n $version ]] || fail "$build_dir is not a configured build directory"
[[ $(cache_value XFERBAR_DEBIAN_PACKAGE) == ON ]] ||
  fail "$build_dir is not configured for the Debian packages (-DXFERBAR_DEBIAN_PACKAGE=ON)"
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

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
# every byte of its report and its exit status; then a usage error, --check of the sample's
# set-up and --version.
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
  status=0
  (cd "$source_dir" && "$program" --check n John_Smith examples/bbs) >"$work/check" || status=$?
  [[ $status -eq 0 && $(tail -n 1 "$work/check") == "So the door would show the caller's counts." ]] ||
    fail "$program --check of examples/bbs exited with status $status: $(cat "$work/check")"
  printf 'xferbar %s\r\n' "$version" >"$work/expected-version"
  "$program" --version >"$work/version"
  cmp -s "$work/expected-version" "$work/version" ||
    fail "$program --version does not show the line xferbar $version"
}

# Runs the import at $1 on a small Mystic node log beside an older files.log and compares
# the log it writes byte for byte, and its version line.
check_import() {
  local program=$1 status=0 bbs=$work/import-bbs
  rm -rf "$bbs" && mkdir -p "$bbs/logs"
  printf '931201 Mary Jones U/L OLD.ZIP\r\n' >"$bbs/files.log"
  printf '%s\r\n' 'Dec 01 2025 01:04 Mary Jones logged in' \
    'Dec 01 2025 01:09 Uploaded: BWAVE210.ZIP to Uploads' >"$bbs/logs/node1.log"
  "$program" mystic "$bbs/logs" "$bbs/files.log" || status=$?
  [[ $status -eq 0 ]] || fail "$program exited with status $status"
  printf '%s\r\n' '931201 Mary Jones U/L OLD.ZIP' '251201 01:09 Mary Jones U/L BWAVE210.ZIP' \
    >"$work/expected-import"
  cmp -s "$work/expected-import" "$bbs/files.log" || fail "$program: the log it wrote differs"
  [[ $("$program" --version) == "xferbar-import $version"$'\r' ]] ||
    fail "$program --version does not say version $version"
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

echo "-- install into a temporary prefix"
prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
check_program "$prefix/bin/xferbar"
check_man_page "$prefix/share/man/man1/xferbar.1"
check_import "$prefix/bin/xferbar-import"
check_man_page "$prefix/share/man/man1/xferbar-import.1"
grep -q "^\.TH XFERBAR-IMPORT 1 .*\"xferbar $version\"" "$prefix/share/man/man1/xferbar-import.1" ||
  fail "the import's manual page does not carry version $version"
check_man_page "$prefix/share/man/man3/xferbar-screen.3"
check_man_page "$prefix/share/man/man3/xferbar-door.3"
found=$(MANPATH=$prefix/share/man man -w xferbar)
[[ $found == "$prefix/share/man/man1/xferbar.1" ]] || fail "man -w xferbar found '$found'"
found=$(MANPATH=$prefix/share/man man -w 3 xferbar-screen)
[[ $found == "$prefix/share/man/man3/xferbar-screen.3" ]] ||
  fail "man -w 3 xferbar-screen found '$found'"
grep -q "^\.TH XFERBAR 1 .*\"xferbar $version\"" "$prefix/share/man/man1/xferbar.1" ||
  fail "the manual page does not carry version $version"
grep -q "^\.TH XFERBAR-SCREEN 3 .*\"xferbar $version\"" "$prefix/share/man/man3/xferbar-screen.3" ||
  fail "the library's manual page does not carry version $version"
grep -q "^\.TH XFERBAR-DOOR 3 .*\"xferbar $version\"" "$prefix/share/man/man3/xferbar-door.3" ||
  fail "the door kit's manual page does not carry version $version"

# check_component COMPONENT EXPECTED...: cmake --install --component COMPONENT into a fresh
# prefix installs exactly the EXPECTED files (paths under the prefix, in any order).
check_component() {
  local component=$1 into=$work/component
  shift
  rm -rf "$into"
  cmake --install "$build_dir" --prefix "$into" --component "$component" >/dev/null
  (cd "$into" && find . ! -type d | sed 's|^\./||' | sort) >"$work/component-files"
  printf '%s\n' "$@" | sort >"$work/component-expected"
  if ! cmp -s "$work/component-expected" "$work/component-files"; then
    diff "$work/component-expected" "$work/component-files" >&2 || true
    fail "--component $component installs other files than expected (above: - missing, + more)"
  fi
}

echo "-- install each component alone"
# A build for the packages installs each package's copyright file and changelog with it.
package_docs() { echo "share/doc/$1/copyright" "share/doc/$1/changelog.Debian"; }
# shellcheck disable=SC2046
check_component xferbar bin/xferbar share/man/man1/xferbar.1 $(package_docs xferbar)
check_component xferbar-import bin/xferbar-import share/man/man1/xferbar-import.1
(cd "$prefix" && find . ! -type d | sed 's|^\./||' |
  grep -Ev '^(bin/xferbar|bin/xferbar-import|share/man/man1/xferbar(-import)?\.1)$' |
  grep -Ev '^share/doc/(xferbar|libxferbar-platform2|libxferbar-screen2|libxferbar-door2)/' |
  grep -Ev "^lib/$multiarch/libxferbar_(screen|door|platform)\.so\.[0-9.]+\$") >"$work/library-files"
# shellcheck disable=SC2046
check_component libxferbar-screen-dev $(cat "$work/library-files")

# build_packages BUILD_DIR OUT_DIR
build_packages() {
  if ! cpack --config "$1/CPackConfig.cmake" -B "$2" >"$2.log" 2>&1; then
    cat "$2.log" >&2
    fail "cpack could not build the packages of $1"
  fi
}

echo "-- build the Debian packages"
build_packages "$build_dir" "$work/package"
major=${version%%.*}
program_deb=$work/package/xferbar_${version}-1_$arch.deb
screen_deb=$work/package/libxferbar-screen${major}_${version}-1_$arch.deb
door_deb=$work/package/libxferbar-door${major}_${version}-1_$arch.deb
platform_deb=$work/package/libxferbar-platform${major}_${version}-1_$arch.deb
library_deb=$work/package/libxferbar-screen-dev_${version}-1_$arch.deb
all_debs=("$program_deb" "$screen_deb" "$door_deb" "$platform_deb" "$library_deb")
for deb in "${all_debs[@]}"; do
  [[ -f $deb ]] || fail "no package $(basename "$deb"); cpack made: $(ls "$work/package")"
done
debs=("$work/package"/*.deb)
[[ ${#debs[@]} -eq ${#all_debs[@]} ]] || fail "cpack made more packages: $(ls "$work/package")"

# check_fields DEB FIELD=VALUE...
check_fields() {
  local deb=$1 pair value
  shift
  for pair in "$@"; do
    value=$(dpkg-deb -f "$deb" "${pair%%=*}")
    [[ $value == "${pair#*=}" ]] ||
      fail "$(basename "$deb"): ${pair%%=*} is '$value', not '${pair#*=}'"
  done
  [[ -n $(dpkg-deb -f "$deb" Maintainer) && -n $(dpkg-deb -f "$deb" Description) ]] ||
    fail "$(basename "$deb") has no Maintainer or Description"
}
check_fields "$program_deb" Package=xferbar "Version=$version-1" "Architecture=$arch" Section=comm
[[ $(dpkg-deb -f "$program_deb" Depends) == *"libc6 "* ]] ||
  fail "xferbar's Depends '$(dpkg-deb -f "$program_deb" Depends)' lacks libc6"
[[ $(dpkg-deb -f "$program_deb" Depends) == *"libsqlite3-0 "* ]] ||
  fail "xferbar's Depends '$(dpkg-deb -f "$program_deb" Depends)' lacks libsqlite3-0"
runtime_depends="libxferbar-screen$major (= $version-1), libxferbar-door$major (= $version-1)"
runtime_depends+=", libxferbar-platform$major (= $version-1)"
check_fields "$library_deb" Package=libxferbar-screen-dev "Version=$version-1" \
  "Architecture=$arch" Section=libdevel Source=xferbar Multi-Arch=same "Depends=$runtime_depends"
for name in screen door platform; do
  deb=$work/package/libxferbar-$name${major}_${version}-1_$arch.deb
  check_fields "$deb" "Package=libxferbar-$name$major" "Version=$version-1" \
    "Architecture=$arch" Section=libs Source=xferbar Multi-Arch=same
  [[ $(dpkg-deb -f "$deb" Depends) == *"libc6 "* ]] ||
    fail "libxferbar-$name$major's Depends '$(dpkg-deb -f "$deb" Depends)' lacks libc6"
done
for deb in "$screen_deb" "$door_deb"; do
  [[ $(dpkg-deb -f "$deb" Depends) == *"libxferbar-platform$major (= $version-1)"* ]] ||
    fail "$(basename "$deb") does not depend on libxferbar-platform$major of its version"
done

# check_contents DEB ALLOWED REQUIRED...: every entry is root's and, but for a symbolic link,
# writable by root alone,
# each REQUIRED path (an extended regular expression) is there, and nothing outside ALLOWED.
check_contents() {
  local deb=$1 allowed=$2 required name
  shift 2
  name=$(basename "$deb")
  dpkg-deb -c "$deb" >"$work/contents"
  if awk '$2 != "root/root" || ($1 !~ /^l/ && (substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"))' \
    "$work/contents" | grep .; then
    fail "$name: entries above are not root's or are writable by group or others"
  fi
  awk '$1 !~ /^d/ {print $6}' "$work/contents" | sort >"$work/files"
  for required in "$@"; do
    grep -Eq "^\./$required\$" "$work/files" || fail "$name lacks $required"
  done
  if grep -Ev "^\./($allowed)\$" "$work/files"; then
    fail "$name holds the unexpected files above"
  fi
}

echo "-- check the packages' contents"
lib="usr/lib/$multiarch"
docs='usr/share/doc/PACKAGE/(copyright|changelog\.Debian\.gz)'
program_files=(
  'usr/bin/xferbar'
  'usr/share/man/man1/xferbar\.1\.gz'
  'usr/bin/xferbar-import'
  'usr/share/man/man1/xferbar-import\.1\.gz'
  'usr/share/doc/xferbar/copyright'
  'usr/share/doc/xferbar/changelog\.Debian\.gz')
check_contents "$program_deb" "$(IFS='|'; echo "${program_files[*]}")|${docs//PACKAGE/xferbar}" \
  "${program_files[@]}"
grep -Eq '^-rwxr-xr-x .* \./usr/bin/xferbar$' "$work/contents" ||
  fail "no executable ./usr/bin/xferbar"
grep -Eq '^-rwxr-xr-x .* \./usr/bin/xferbar-import$' "$work/contents" ||
  fail "no executable ./usr/bin/xferbar-import"
for name in screen door platform; do
  package=libxferbar-$name$major
  runtime_files=(
    "$lib/libxferbar_$name\.so\.$major"
    "$lib/libxferbar_$name\.so\.${version//./\\.}"
    "usr/share/doc/$package/copyright"
    "usr/share/doc/$package/changelog\.Debian\.gz")
  check_contents "$work/package/${package}_${version}-1_$arch.deb" \
    "$(IFS='|'; echo "${runtime_files[*]}")" "${runtime_files[@]}"
  # The control files: a symbols file that lists every symbol the library exports and no
  # other, the shlibs file, and the ldconfig trigger in place of scripts that run it.
  dpkg-deb -I "$work/package/${package}_${version}-1_$arch.deb" symbols >"$work/symbols"
  [[ $(head -n 1 "$work/symbols") == "libxferbar_$name.so.$major $package #MINVER#" ]] ||
    fail "$package's symbols file does not begin with its library"
  dpkg-deb --fsys-tarfile "$work/package/${package}_${version}-1_$arch.deb" |
    tar -xO "./$lib/libxferbar_$name.so.$version" >"$work/shared"
  # Each symbol keeps the version that first exported it, so names alone are compared.
  nm -D --defined-only "$work/shared" | awk '{print $3}' | sort >"$work/exported-symbols"
  sed -n 's/^ \([^ ]*\)@Base [^ ]*$/\1/p' "$work/symbols" | sort >"$work/listed-symbols"
  cmp -s "$work/exported-symbols" "$work/listed-symbols" ||
    fail "$package's symbols file does not list exactly what libxferbar_$name.so exports"
  [[ $(dpkg-deb -I "$work/package/${package}_${version}-1_$arch.deb" shlibs) == \
    "libxferbar_$name $major $package (>= $version-1)" ]] || fail "$package's shlibs file is wrong"
  [[ $(dpkg-deb -I "$work/package/${package}_${version}-1_$arch.deb" triggers) == \
    "activate-noawait ldconfig" ]] || fail "$package does not activate the ldconfig trigger"
done

# No maintainer scripts: a package with a postrm stays half removed after `apt remove`, in
# the config-files state, until it is purged. The runtime packages' ldconfig trigger does
# what CPack's scripts would do.
for deb in "${all_debs[@]}"; do
  controls=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep . | sort | tr '\n' ' ')
  case $(basename "$deb") in
    "libxferbar-screen${major}_"* | "libxferbar-door${major}_"* | "libxferbar-platform${major}_"*) expected='control md5sums shlibs symbols triggers ' ;;
    *) expected='control md5sums ' ;;
  esac
  [[ $controls == "$expected" ]] ||
    fail "$(basename "$deb") holds the control files '$controls', not '$expected'"
done
library_files=(
  "$lib/libxferbar_screen\.a"
  "$lib/libxferbar_door\.a"
  "$lib/libxferbar_platform\.a"
  "$lib/libxferbar_screen\.so"
  "$lib/libxferbar_door\.so"
  "$lib/libxferbar_platform\.so"
  'usr/share/man/man3/xferbar-screen\.3\.gz'
  'usr/share/man/man3/xferbar-door\.3\.gz'
  'usr/include/xferbar/door\.hpp'
  'usr/include/xferbar/door/connection\.hpp'
  'usr/include/xferbar/screen/cp437\.hpp'
  'usr/include/xferbar/screen\.hpp'
  'usr/include/xferbar/screen/sequences\.hpp'
  'usr/include/xferbar/platform/text_output\.hpp'
  "$lib/cmake/xferbar/xferbarConfig\.cmake"
  "$lib/cmake/xferbar/xferbarConfigVersion\.cmake"
  "$lib/cmake/xferbar/xferbarTargets\.cmake"
  "$lib/pkgconfig/xferbar-screen\.pc"
  "$lib/pkgconfig/xferbar-door\.pc"
  'usr/share/doc/libxferbar-screen-dev/copyright'
  'usr/share/doc/libxferbar-screen-dev/changelog\.Debian\.gz')
library_allowed="$lib/(libxferbar_(screen|door|platform)\.(a|so)|cmake/xferbar/[^/]+\.cmake"
library_allowed+="|pkgconfig/xferbar-(screen|door)\.pc)"
library_allowed+="|usr/include/xferbar/((screen|door)\.hpp|(screen|door|platform)/[^/]+\.hpp)"
library_allowed+="|usr/share/man/man3/xferbar-(screen|door)\.3\.gz"
library_allowed+="|${docs//PACKAGE/libxferbar-screen-dev}"
check_contents "$library_deb" "$library_allowed" "${library_files[@]}"

echo "-- unpack the packages and check what they hold"
for deb in "${all_debs[@]}"; do
  dpkg-deb -x "$deb" "$work/root"
done
check_program "$work/root/usr/bin/xferbar"
check_man_page "$work/root/usr/share/man/man1/xferbar.1.gz"
check_import "$work/root/usr/bin/xferbar-import"
check_man_page "$work/root/usr/share/man/man1/xferbar-import.1.gz"
check_man_page "$work/root/usr/share/man/man3/xferbar-screen.3.gz"
check_man_page "$work/root/usr/share/man/man3/xferbar-door.3.gz"

# The copyright file gives LICENSE's text in the machine-readable format, the changelog's
# latest entry is this version.
for package in xferbar "libxferbar-screen$major" "libxferbar-door$major" "libxferbar-platform$major" \
  libxferbar-screen-dev; do
  doc=$work/root/usr/share/doc/$package
  copyright=$doc/copyright
  format=https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
  [[ $(head -n 1 "$copyright") == "Format: $format" ]] ||
    fail "$package's copyright file is not in the machine-readable format"
  grep -qx 'License: Expat' "$copyright" || fail "$package's copyright file names no Expat licence"
  holder=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
  grep -qx "Copyright: $holder" "$copyright" || fail "$package's copyright file lacks '$holder'"
  sed -n '/^Permission/,$p' "$source_dir/LICENSE" >"$work/license-text"
  sed -n '/^License: Expat$/,$p' "$copyright" | sed -e '1d' -e 's/^ //' -e 's/^\.$//' \
    >"$work/copyright-text"
  cmp -s "$work/license-text" "$work/copyright-text" ||
    fail "$package's copyright file does not hold LICENSE's text"
  changelog=$(zcat "$doc/changelog.Debian.gz")
  [[ ${changelog%%$'\n'*} == "xferbar ($version-1) "* ]] ||
    fail "$package's changelog does not begin with version $version-1"
done

# Built with Debian's hardening flags, and stripped.
for binary in "$work/root/usr/bin/xferbar" "$work/root/usr/bin/xferbar-import"; do
  name=$(basename "$binary")
  kind=$(file "$binary")
  [[ $kind == *"pie executable"*", stripped" ]] || fail "$name is not a stripped PIE: $kind"
  [[ $(readelf -d "$binary") == *BIND_NOW* ]] || fail "$name is not linked with -z now"
  [[ $(readelf -lW "$binary") == *GNU_RELRO* ]] || fail "$name is not linked with -z relro"
  [[ $(nm -D "$binary") == *" U __stack_chk_fail"* ]] ||
    fail "$name is not built with a stack protector"
done
for archive in "$work/root/$lib"/*.a; do
  if readelf -SW "$archive" | grep -E '\.(debug_|comment)'; then
    fail "$(basename "$archive") keeps the sections above"
  fi
done

# The shared libraries export their xferbar:: interface and nothing else: none of the
# program's internals, no piece of the C++ runtime.
for name in screen door platform; do
  shared=$work/root/$lib/libxferbar_$name.so.$major
  [[ $(readelf -d "$shared") == *"Library soname: [libxferbar_$name.so.$major]"* ]] ||
    fail "libxferbar_$name.so.$major does not carry its SONAME"
  nm -DC --defined-only "$shared" | sed 's/^[0-9a-f]* //' >"$work/exported"
  if grep -Ev '^[A-Za-z] xferbar::' "$work/exported"; then
    fail "libxferbar_$name.so.$major exports the names above"
  fi
done

echo "-- install, remove and purge the packages with dpkg in a root of their own"
root=$work/dpkg-root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
: >"$admin/status"
: >"$admin/available"
package_names=(xferbar libxferbar-screen-dev "libxferbar-screen$major" "libxferbar-door$major" "libxferbar-platform$major")
# The C library and SQLite are not in that root, so their dependencies are not checked.
dpkg_in_root() {
  dpkg --root="$root" --force-not-root --force-depends --log=/dev/null "$@" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log" >&2; fail "dpkg $1 in $root failed"; }
}
states() { dpkg-query --admindir="$admin" -W -f='${Package} ${db:Status-Abbrev}\n' 2>/dev/null || true; }
# check_gone HOW: after HOW, dpkg knows none of the packages and none of their files is left.
check_gone() {
  [[ -z $(states) ]] || fail "after $1 dpkg still lists: $(states | tr '\n' ';')"
  left=$(cd "$root" && find . -path ./var -prune -o ! -type d -print)
  [[ -z $left ]] || fail "after $1 these files are left: $left"
}
for how in --remove --purge; do
  dpkg_in_root --install "${all_debs[@]}"
  [[ $(states | awk '$2 == "ii"' | wc -l) -eq ${#package_names[@]} ]] ||
    fail "not every package is installed: $(states | tr '\n' ';')"
  dpkg_in_root "$how" "${package_names[@]}"
  check_gone "dpkg $how"
done
# Purging what a removal has already taken away asks nothing more.
dpkg_in_root --purge "${package_names[@]}"

echo "-- build the doors against the unpacked libxferbar-screen-dev"
sh "$source_dir/tests/consumer/check_consumers.sh" "$work/consumers" "$work/root/usr" "$work/root"

if command -v lintian >/dev/null 2>&1; then
  echo "-- lintian"
  lintian --fail-on error,warning --display-info --pedantic "${all_debs[@]}" ||
    fail "lintian reports errors or warnings"
else
  echo "-- lintian is not installed: the packages' policy checks are skipped"
fi

echo "-- build the packages again from a second build directory: the same bytes"
second=$work/second-build
cmake -S "$source_dir" -B "$second" -DXFERBAR_DEBIAN_PACKAGE=ON -DXFERBAR_BUILD_TESTS=OFF \
  -DXFERBAR_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE="$(cache_value CMAKE_BUILD_TYPE)" \
  -DCMAKE_CXX_COMPILER="$(cache_value CMAKE_CXX_COMPILER)" \
  -DCMAKE_CXX_FLAGS="$(cache_value CMAKE_CXX_FLAGS)" \
  -DXFERBAR_PACKAGE_MAINTAINER="$(cache_value XFERBAR_PACKAGE_MAINTAINER)" >"$work/second.log" 2>&1 ||
  { cat "$work/second.log" >&2; fail "the second build directory could not be configured"; }
cmake --build "$second" -j"$(nproc)" >>"$work/second.log" 2>&1 ||
  { cat "$work/second.log" >&2; fail "the second build failed"; }
build_packages "$second" "$work/package-again"
for deb in "${all_debs[@]}"; do
  again=$work/package-again/$(basename "$deb")
  [[ $(sha256sum <"$deb") == "$(sha256sum <"$again")" ]] ||
    fail "$(basename "$deb") differs when built from $second"
done

echo "-- package checks passed: ${all_debs[*]##*/}"
