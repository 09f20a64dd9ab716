# Installs the program, and the screen library with its headers and a CMake package
# configuration, so that another project can find_package(xferbar) and link xferbar::screen.
include(CMakePackageConfigHelpers)

install(TARGETS xferbar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(TARGETS xferbar_screen xferbar_platform
  EXPORT xferbarTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/xferbar)

install(FILES
  src/screen/screen.hpp
  src/screen/sequences.hpp
  src/screen/drawing.hpp
  src/screen/box_sets.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/xferbar/screen)
install(FILES
  src/platform/text_output.hpp
  src/platform/console.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/xferbar/platform)

set(XFERBAR_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/xferbar)
install(EXPORT xferbarTargets NAMESPACE xferbar:: DESTINATION ${XFERBAR_CMAKE_DIR})
configure_package_config_file(cmake/xferbarConfig.cmake.in
  ${PROJECT_BINARY_DIR}/xferbarConfig.cmake
  INSTALL_DESTINATION ${XFERBAR_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/xferbarConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/xferbarConfig.cmake
  ${PROJECT_BINARY_DIR}/xferbarConfigVersion.cmake
  DESTINATION ${XFERBAR_CMAKE_DIR})

# The manual page, with the project's version in its footer.
configure_file(man/xferbar.1.in ${PROJECT_BINARY_DIR}/man/xferbar.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/man/xferbar.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
