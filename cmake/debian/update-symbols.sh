#!/bin/sh
# Brings the runtime packages' symbols files up to date with the shared libraries of a
# package build, after a change of the interface: symbols already listed keep their
# version and tags, new ones get the project's version, lost ones are dropped (a lost
# symbol breaks doors built before, so it also needs a new major version). Review the
# difference with git diff before committing it.
#
#   cmake/debian/update-symbols.sh BUILD_DIR
#     (configured with -DXFERBAR_DEBIAN_PACKAGE=ON and built already)
set -eu

build=${1:?usage: update-symbols.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "$build is not a configured build directory" >&2; exit 1; }
major=${version%%.*}
for name in screen door platform; do
  package=libxferbar-$name$major
  symbols=$here/$package/symbols
  library=$build/libxferbar_$name.so.$version
  [ -f "$library" ] || { echo "no $library: build $build first" >&2; exit 1; }
  reference=$symbols
  [ -f "$reference" ] || reference=/dev/null
  dpkg-gensymbols -q -t -p"$package" -v"$version" -e"$library" -I"$reference" -O"$symbols.new"
  mv "$symbols.new" "$symbols"
  echo "$symbols"
done
