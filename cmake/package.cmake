# The Debian package: everything that cmake/install.cmake installs (the program, its manual
# page, the screen library with its headers and CMake package), under /usr. Built with the
# `package` target, or with cpack in the build directory.
set(XFERBAR_PACKAGE_MAINTAINER "xferbar maintainers <maintainers@xferbar.invalid>"
  CACHE STRING "Maintainer field of the Debian package: name <email>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME xferbar)
set(CPACK_PACKAGE_CONTACT "${XFERBAR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Wrapped by hand: the control file keeps these lines as they stand.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A door for bulletin-board (BBS) software. Started by the BBS for one caller,"
  "it reads the BBS's transfer log files.log and shows the transfers, downloads"
  "and uploads of the whole system and of the caller, and the period the log"
  "covers: as a text report, or as one 80x25 ANSI screen of two bar charts in"
  "code page 437 for an ANSI-capable caller."
  ""
  "The package also holds the ANSI screen library that draws the charts, as a"
  "static library with its headers and a CMake package configuration"
  "(find_package(xferbar), target xferbar::screen).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# A packager's umask must not leave group-writable directories in the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/compress_man_pages.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The program links the C and C++ runtimes dynamically; dpkg-shlibdeps (dpkg-dev) names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
find_program(XFERBAR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT XFERBAR_DPKG_SHLIBDEPS)
  message(WARNING "dpkg-shlibdeps not found (Debian package dpkg-dev): "
    "the Debian package would name no dependencies")
endif()

include(CPack)
