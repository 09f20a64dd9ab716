# Installs, each as a component of its own (cmake --install BUILD --component NAME):
#   xferbar                the door, bin/xferbar, and its manual page xferbar(1);
#   xferbar-import         bin/xferbar-import, which writes files.log from a BBS's own logs,
#                          and its manual page xferbar-import(1) (when it is built);
#   libxferbar-screen-dev  the screen library and the door kit with their headers, their
#                          CMake package, their pkg-config files and their manual pages
#                          xferbar-screen(3) and xferbar-door(3), so that another project can
#                          find_package(xferbar COMPONENTS screen door) and link
#                          xferbar::screen and xferbar::door, or build with
#                          `pkg-config --cflags --libs xferbar-screen xferbar-door`.
# A build for the Debian packages adds a component for each shared library's runtime
# package (libxferbar-screen2, libxferbar-door2, libxferbar-platform2).
include(CMakePackageConfigHelpers)

set(XFERBAR_PROGRAM_COMPONENT xferbar)
set(XFERBAR_IMPORT_COMPONENT xferbar-import)
set(XFERBAR_LIBRARY_COMPONENT libxferbar-screen-dev)

install(TARGETS xferbar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  COMPONENT ${XFERBAR_PROGRAM_COMPONENT})

# The manual page, with the project's version in its footer.
configure_file(man/xferbar.1.in ${PROJECT_BINARY_DIR}/man/xferbar.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/man/xferbar.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT ${XFERBAR_PROGRAM_COMPONENT})

# xferbar-import, which writes files.log from a BBS's own logs: a component of its own, so
# that the door alone can be installed on a machine without SQLite; the Debian package
# xferbar holds both.
if(XFERBAR_BUILD_IMPORT)
  install(TARGETS xferbar-import RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT ${XFERBAR_IMPORT_COMPONENT})
  configure_file(man/xferbar-import.1.in ${PROJECT_BINARY_DIR}/man/xferbar-import.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/xferbar-import.1
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${XFERBAR_IMPORT_COMPONENT})
endif()

# The libraries' references, xferbar-screen(3) and xferbar-door(3), for door authors.
foreach(page IN ITEMS xferbar-screen xferbar-door)
  configure_file(man/${page}.3.in ${PROJECT_BINARY_DIR}/man/${page}.3 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
    COMPONENT ${XFERBAR_LIBRARY_COMPONENT})
endforeach()

install(TARGETS xferbar_screen xferbar_door xferbar_platform
  EXPORT xferbarTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${XFERBAR_LIBRARY_COMPONENT}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${XFERBAR_LIBRARY_COMPONENT}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# The Debian packages' shared libraries: each in its runtime package, named for its SONAME
# (libxferbar-screen2 holds libxferbar_screen.so.2), its libxferbar_NAME.so link for the
# linker in libxferbar-screen-dev.
if(XFERBAR_DEBIAN_PACKAGE)
  foreach(name IN ITEMS screen door platform)
    install(TARGETS xferbar_${name}_shared
      LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        COMPONENT libxferbar-${name}${PROJECT_VERSION_MAJOR}
        NAMELINK_COMPONENT ${XFERBAR_LIBRARY_COMPONENT})
  endforeach()
endif()

# The public headers, as they lie under each library's include/: xferbar/screen.hpp,
# xferbar/screen/, xferbar/door.hpp, xferbar/door/ and xferbar/platform/.
install(DIRECTORY src/screen/include/ src/door/include/ src/platform/include/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT ${XFERBAR_LIBRARY_COMPONENT})

set(XFERBAR_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/xferbar)
install(EXPORT xferbarTargets NAMESPACE xferbar:: DESTINATION ${XFERBAR_CMAKE_DIR}
  COMPONENT ${XFERBAR_LIBRARY_COMPONENT})
configure_package_config_file(cmake/xferbarConfig.cmake.in
  ${PROJECT_BINARY_DIR}/xferbarConfig.cmake
  INSTALL_DESTINATION ${XFERBAR_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/xferbarConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/xferbarConfig.cmake
  ${PROJECT_BINARY_DIR}/xferbarConfigVersion.cmake
  DESTINATION ${XFERBAR_CMAKE_DIR}
  COMPONENT ${XFERBAR_LIBRARY_COMPONENT})

# The pkg-config files name their directories in full, so they are written when they are
# installed: only then is the prefix known (cmake --install --prefix, or /usr in the Debian
# packages).
foreach(pc IN ITEMS xferbar-screen xferbar-door)
  install(CODE "
    set(xferbar_pc_template [[${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in]])
    set(xferbar_pc_staging [[${PROJECT_BINARY_DIR}/pkgconfig]])
    set(xferbar_pc_libdir [[${CMAKE_INSTALL_LIBDIR}]])
    set(xferbar_pc_includedir [[${CMAKE_INSTALL_INCLUDEDIR}]])
    set(xferbar_pc_version [[${PROJECT_VERSION}]])
    include([[${PROJECT_SOURCE_DIR}/cmake/install_pkg_config.cmake]])"
    COMPONENT ${XFERBAR_LIBRARY_COMPONENT})
endforeach()
