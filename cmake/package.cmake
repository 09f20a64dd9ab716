# The Debian packages, one for each install component of cmake/install.cmake:
#   xferbar                the program and xferbar-import, with their manual pages;
#   libxferbar-screen-dev  the screen library's archives, headers, CMake package and
#                          pkg-config file.
# Each carries the copyright file (the licence in Debian's machine-readable format), the
# Debian changelog and its lintian overrides. Built with the `package` target, or with cpack
# in the build directory, as NAME_VERSION-1_ARCH.deb.
set(XFERBAR_PACKAGE_MAINTAINER "xferbar maintainers <maintainers@xferbar.invalid>"
  CACHE STRING "Maintainer field of the Debian packages: name <email>")

set(XFERBAR_DEBIAN_RELEASE 1)
set(XFERBAR_DEBIAN_PACKAGES ${XFERBAR_PROGRAM_COMPONENT} ${XFERBAR_LIBRARY_COMPONENT})

# The changelog's latest entry must be the version being packaged.
set(XFERBAR_DEBIAN_CHANGELOG ${PROJECT_SOURCE_DIR}/cmake/debian/changelog)
file(READ ${XFERBAR_DEBIAN_CHANGELOG} xferbar_changelog)
string(REGEX MATCH "^[^\n]*" xferbar_changelog_head "${xferbar_changelog}")
set(xferbar_debian_version ${PROJECT_VERSION}-${XFERBAR_DEBIAN_RELEASE})
if(NOT xferbar_changelog_head MATCHES "^xferbar \\(${xferbar_debian_version}\\) ")
  message(FATAL_ERROR "${XFERBAR_DEBIAN_CHANGELOG} begins with '${xferbar_changelog_head}': "
    "add an entry for ${xferbar_debian_version}")
endif()

# The copyright file: LICENSE's copyright line and its text as an Expat licence paragraph,
# each line indented by one space and each empty line written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE xferbar_license)
if(NOT xferbar_license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE holds no 'Copyright (c) ...' line followed by the licence text")
endif()
set(xferbar_copyright_holder "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" xferbar_license_text)
string(REPLACE "\n\n" "\n.\n" xferbar_license_text "${xferbar_license_text}")
string(REPLACE "\n" "\n " xferbar_license_text " ${xferbar_license_text}")
set(XFERBAR_DEBIAN_COPYRIGHT ${PROJECT_BINARY_DIR}/debian/copyright)
file(CONFIGURE OUTPUT ${XFERBAR_DEBIAN_COPYRIGHT} @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: xferbar

Files: *
Copyright: @xferbar_copyright_holder@
License: Expat
@xferbar_license_text@
")

foreach(package IN LISTS XFERBAR_DEBIAN_PACKAGES)
  install(FILES ${XFERBAR_DEBIAN_COPYRIGHT} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
    COMPONENT ${package})
  install(FILES ${XFERBAR_DEBIAN_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
    RENAME changelog.Debian COMPONENT ${package})
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${package}
    COMPONENT ${package})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${XFERBAR_DEBIAN_PACKAGES})
set(CPACK_PACKAGE_NAME xferbar)
set(CPACK_PACKAGE_CONTACT "${XFERBAR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Each package's description below begins with its own summary line; an empty summary here
# keeps CPack from putting the project's in front of it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
# A packager's umask must not leave group-writable directories in the packages.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Strips the binaries and archives and compresses manual pages and changelogs, as Debian
# ships them.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian_staging.cmake)
set(CPACK_XFERBAR_STRIP ${CMAKE_STRIP})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${XFERBAR_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# Descriptions are wrapped by hand: the control files keep these lines as they stand.
set(CPACK_DEBIAN_XFERBAR_PACKAGE_NAME xferbar)
set(CPACK_DEBIAN_XFERBAR_PACKAGE_SECTION comm)
string(JOIN "\n" CPACK_DEBIAN_XFERBAR_DESCRIPTION
  "${PROJECT_DESCRIPTION}"
  "A door for bulletin-board (BBS) software. Started by the BBS for one caller,"
  "it reads the BBS's transfer log files.log and shows the transfers, downloads"
  "and uploads of the whole system and of the caller, and the period the log"
  "covers: as a text report, or as one 80x25 ANSI screen of two bar charts in"
  "code page 437 for an ANSI-capable caller."
  ""
  "xferbar-import writes files.log from the logs of Synchronet, WWIV 5, Mystic"
  "and ENiGMA½, so that the door can run on today's Linux BBSes.")

set(CPACK_DEBIAN_LIBXFERBAR-SCREEN-DEV_PACKAGE_NAME libxferbar-screen-dev)
set(CPACK_DEBIAN_LIBXFERBAR-SCREEN-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBXFERBAR-SCREEN-DEV_PACKAGE_SOURCE xferbar)
string(JOIN "\n" CPACK_DEBIAN_LIBXFERBAR-SCREEN-DEV_DESCRIPTION
  "ANSI screen library for BBS doors"
  "A C++17 library that drives a terminal which understands ANSI (ECMA-48)"
  "sequences: cursor positioning and movement, erasing, display modes, colours"
  "named by PC text attributes, and lines, rectangles and boxes drawn with code"
  "page 437 characters, with six box character sets. Its output is a DOS text"
  "stream: every newline leaves as CR LF."
  ""
  "This package holds the static libraries, the headers, the CMake package"
  "(find_package(xferbar COMPONENTS screen), target xferbar::screen) and the"
  "pkg-config file xferbar-screen.")

# The program links the C library dynamically (and the C++ runtime too without
# XFERBAR_STATIC_CXX_RUNTIME); dpkg-shlibdeps (dpkg-dev) names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
find_program(XFERBAR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT XFERBAR_DPKG_SHLIBDEPS)
  message(WARNING "dpkg-shlibdeps not found (Debian package dpkg-dev): "
    "the xferbar package would name no dependencies")
endif()

include(CPack)
