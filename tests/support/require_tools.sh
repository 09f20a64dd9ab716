# shellcheck shell=sh
# Sourced by the test scripts (sh or bash). require_tools TOOL... returns when every TOOL is
# on the PATH; otherwise it names each missing one, with the Debian package that has it,
# on stderr and exits with status 1.
require_tools() {
  require_tools_missing=0
  for require_tools_tool in "$@"; do
    command -v "$require_tools_tool" >/dev/null 2>&1 && continue
    case $require_tools_tool in
      groff) require_tools_package=groff-base ;;
      man) require_tools_package=man-db ;;
      dpkg | dpkg-deb) require_tools_package=dpkg ;;
      dpkg-architecture | dpkg-buildflags | dpkg-shlibdeps) require_tools_package=dpkg-dev ;;
      pkg-config) require_tools_package=pkgconf ;;
      readelf | nm | strip | c++filt) require_tools_package=binutils ;;
      cmake | cpack) require_tools_package=cmake ;;
      cmp) require_tools_package=diffutils ;;
      zcat | gzip) require_tools_package=gzip ;;
      c++ | g++) require_tools_package=g++ ;;
      *) require_tools_package=$require_tools_tool ;;
    esac
    echo "$0: needs '$require_tools_tool' (Debian package $require_tools_package)," \
      "which is not installed" >&2
    require_tools_missing=1
  done
  [ "$require_tools_missing" -eq 0 ] || exit 1
}
