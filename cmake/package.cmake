# The Debian packages, one for each install component of cmake/install.cmake but the
# import's, which goes with the program:
#   xferbar                the program and xferbar-import (components xferbar and
#                          xferbar-import), with their manual pages;
#   libxferbar-screen2     the shared screen library libxferbar_screen.so.2;
#   libxferbar-door2       the shared door kit libxferbar_door.so.2;
#   libxferbar-platform2   the shared output layer libxferbar_platform.so.2 both write through;
#   libxferbar-screen-dev  the screen library's and the door kit's archives, .so links,
#                          headers, CMake package, pkg-config files and manual pages
#                          xferbar-screen(3) and xferbar-door(3).
# Each carries the copyright file (the licence in Debian's machine-readable format) and the
# Debian changelog. Built with the `package` target, or with cpack
# in the build directory, as NAME_VERSION-1_ARCH.deb.
set(XFERBAR_PACKAGE_MAINTAINER "xferbar maintainers <maintainers@xferbar.invalid>"
  CACHE STRING "Maintainer field of the Debian packages: name <email>")

set(XFERBAR_DEBIAN_RELEASE 1)
set(XFERBAR_RUNTIME_PACKAGES
  libxferbar-screen${PROJECT_VERSION_MAJOR} libxferbar-door${PROJECT_VERSION_MAJOR}
  libxferbar-platform${PROJECT_VERSION_MAJOR})
set(XFERBAR_DEBIAN_PACKAGES
  ${XFERBAR_PROGRAM_COMPONENT} ${XFERBAR_RUNTIME_PACKAGES} ${XFERBAR_LIBRARY_COMPONENT})

# The changelog's latest entry must be the version being packaged.
set(XFERBAR_DEBIAN_CHANGELOG ${PROJECT_SOURCE_DIR}/cmake/debian/changelog)
# Its version and time are read here, so an edited changelog configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${XFERBAR_DEBIAN_CHANGELOG})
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
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${XFERBAR_DEBIAN_PACKAGES})
# The package xferbar is the group of the program's component and the import's: CPack
# builds one package for each group, and one for each component outside a group.
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_COMPONENT_XFERBAR_GROUP ${XFERBAR_PROGRAM_COMPONENT})
if(XFERBAR_BUILD_IMPORT)
  list(APPEND CPACK_COMPONENTS_ALL ${XFERBAR_IMPORT_COMPONENT})
  set(CPACK_COMPONENT_XFERBAR-IMPORT_GROUP ${XFERBAR_PROGRAM_COMPONENT})
endif()
set(CPACK_PACKAGE_NAME xferbar)
set(CPACK_PACKAGE_CONTACT "${XFERBAR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Each package's description below begins with its own summary line; an empty summary here
# keeps CPack from putting the project's in front of it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
# A packager's umask must not leave group-writable directories in the packages.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Strips the binaries, libraries and archives, compresses manual pages and changelogs, as
# Debian ships them, and checks each shared library's symbols against its symbols file.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian_staging.cmake)
set(CPACK_XFERBAR_STRIP ${CMAKE_STRIP})
set(CPACK_XFERBAR_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/cmake/debian)
set(CPACK_XFERBAR_UPSTREAM_VERSION ${PROJECT_VERSION})
set(CPACK_XFERBAR_SYMBOLS_DIR ${PROJECT_BINARY_DIR}/debian)
find_program(XFERBAR_DPKG_GENSYMBOLS dpkg-gensymbols REQUIRED)
# The time of the latest changelog entry stands for every file's time in the packages when
# SOURCE_DATE_EPOCH does not name one, as Debian's own package builds do: two builds of one
# source then give the same packages byte for byte.
find_program(XFERBAR_DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
execute_process(
  COMMAND ${XFERBAR_DPKG_PARSECHANGELOG} -l ${XFERBAR_DEBIAN_CHANGELOG} -S Timestamp
  OUTPUT_VARIABLE CPACK_XFERBAR_CHANGELOG_TIME
  OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_XFERBAR_DPKG_GENSYMBOLS ${XFERBAR_DPKG_GENSYMBOLS})
# No package has anything to do as it is installed or removed: the scripts CPack writes
# for the runtime packages are taken out once they are built.
find_program(XFERBAR_DPKG_DEB dpkg-deb REQUIRED)
set(CPACK_XFERBAR_DPKG_DEB ${XFERBAR_DPKG_DEB})
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian_scripts.cmake)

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

# CPack has no field for Multi-Arch; the control file lists its fields one a line, so the
# field follows the section on a line of its own. Every architecture's copy of these
# packages can be installed side by side: their shared files are identical.
set(xferbar_multi_arch "\nMulti-Arch: same")

set(xferbar_package_version ${PROJECT_VERSION}-${XFERBAR_DEBIAN_RELEASE})
foreach(name IN ITEMS screen door platform)
  set(package libxferbar-${name}${PROJECT_VERSION_MAJOR})
  string(TOUPPER ${package} component)
  set(CPACK_DEBIAN_${component}_PACKAGE_NAME ${package})
  set(CPACK_DEBIAN_${component}_PACKAGE_SECTION "libs${xferbar_multi_arch}")
  set(CPACK_DEBIAN_${component}_PACKAGE_SOURCE xferbar)
  # The symbols file, written by the staging step from cmake/debian/PACKAGE/symbols once the
  # library matches it, and the trigger that has ldconfig update its cache, in place of the
  # maintainer scripts that CPack writes and cmake/debian_scripts.cmake takes out again.
  set(CPACK_DEBIAN_${component}_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/debian/${package}/symbols
    ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
  set(CPACK_DEBIAN_${component}_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endforeach()
# dpkg-shlibdeps names the C and C++ runtimes; the package of the libraries' own output
# layer, from the same build, it cannot know.
set(CPACK_DEBIAN_LIBXFERBAR-SCREEN${PROJECT_VERSION_MAJOR}_PACKAGE_DEPENDS
  "libxferbar-platform${PROJECT_VERSION_MAJOR} (= ${xferbar_package_version})")
set(CPACK_DEBIAN_LIBXFERBAR-DOOR${PROJECT_VERSION_MAJOR}_PACKAGE_DEPENDS
  "libxferbar-platform${PROJECT_VERSION_MAJOR} (= ${xferbar_package_version})")
string(JOIN "\n" CPACK_DEBIAN_LIBXFERBAR-SCREEN${PROJECT_VERSION_MAJOR}_DESCRIPTION
  "ANSI screen library for BBS doors (shared library)"
  "A C++17 library that drives a terminal which understands ANSI (ECMA-48)"
  "sequences: cursor positioning and movement, erasing, colours named by PC"
  "text attributes, and lines, rectangles and boxes drawn with code page 437"
  "characters."
  ""
  "This package holds the shared library libxferbar_screen.so.2.")
string(JOIN "\n" CPACK_DEBIAN_LIBXFERBAR-DOOR${PROJECT_VERSION_MAJOR}_DESCRIPTION
  "Door kit for BBS doors (shared library)"
  "A C++17 library for the parts every BBS door needs: the caller from the"
  "DOOR32.SYS, DOOR.SYS or DORINFOn.DEF drop file, keys with the escape"
  "sequences of terminals decoded, the caller's connection on standard input"
  "and output or on the telnet socket the BBS hands over, a hang-up told apart"
  "from a stalled caller, the time left and an idle limit, the terminal's size."
  ""
  "This package holds the shared library libxferbar_door.so.2.")
string(JOIN "\n" CPACK_DEBIAN_LIBXFERBAR-PLATFORM${PROJECT_VERSION_MAJOR}_DESCRIPTION
  "DOS text output layer of the xferbar screen library (shared library)"
  "The output path that the xferbar screen library and door kit write"
  "through: standard output as a DOS text stream, where every newline leaves"
  "as CR LF, raw output, sinks that report their failures, and the text"
  "console."
  ""
  "This package holds the shared library libxferbar_platform.so.2.")

set(CPACK_DEBIAN_LIBXFERBAR-SCREEN-DEV_PACKAGE_NAME libxferbar-screen-dev)
set(CPACK_DEBIAN_LIBXFERBAR-SCREEN-DEV_PACKAGE_SECTION "libdevel${xferbar_multi_arch}")
set(CPACK_DEBIAN_LIBXFERBAR-SCREEN-DEV_PACKAGE_DEPENDS
  "libxferbar-screen${PROJECT_VERSION_MAJOR} (= ${xferbar_package_version}), libxferbar-door${PROJECT_VERSION_MAJOR} (= ${xferbar_package_version}), libxferbar-platform${PROJECT_VERSION_MAJOR} (= ${xferbar_package_version})")
set(CPACK_DEBIAN_LIBXFERBAR-SCREEN-DEV_PACKAGE_SOURCE xferbar)
string(JOIN "\n" CPACK_DEBIAN_LIBXFERBAR-SCREEN-DEV_DESCRIPTION
  "ANSI screen library for BBS doors"
  "A C++17 library that drives a terminal which understands ANSI (ECMA-48)"
  "sequences: cursor positioning and movement, erasing, display modes, colours"
  "named by PC text attributes, and lines, rectangles and boxes drawn with code"
  "page 437 characters, with six box character sets. Its output is a DOS text"
  "stream: every newline leaves as CR LF. With it, the door kit: drop files,"
  "keys, the caller's connection or socket, time left and the terminal's size."
  ""
  "This package holds the static libraries and the links to the shared ones,"
  "the headers, the CMake package (find_package(xferbar COMPONENTS screen door),"
  "targets xferbar::screen and xferbar::door), the pkg-config files"
  "xferbar-screen and xferbar-door and the manual pages xferbar-screen(3) and"
  "xferbar-door(3).")

# The program links the C library dynamically (and the C++ runtime too without
# XFERBAR_STATIC_CXX_RUNTIME); dpkg-shlibdeps (dpkg-dev) names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The shlibs file of a runtime package: a door built against 2.1.0 needs 2.1.0 or later.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The screen library needs the output layer of the same build, found in the build directory.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
find_program(XFERBAR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT XFERBAR_DPKG_SHLIBDEPS)
  message(WARNING "dpkg-shlibdeps not found (Debian package dpkg-dev): "
    "the xferbar package would name no dependencies")
endif()

include(CPack)
