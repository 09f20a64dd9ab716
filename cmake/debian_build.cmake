# The build that the Debian packages come from (XFERBAR_DEBIAN_PACKAGE): installed under
# /usr, which gives Debian's multiarch library directory (lib/x86_64-linux-gnu on amd64),
# and compiled and linked with the hardening flags of dpkg-buildflags. Included before
# GNUInstallDirs, so that the library directory follows the prefix.
if(BUILD_SHARED_LIBS)
  message(FATAL_ERROR "The Debian packages build their shared libraries beside the static "
    "ones: configure XFERBAR_DEBIAN_PACKAGE without BUILD_SHARED_LIBS")
endif()

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Install path prefix" FORCE)
endif()
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "The Debian packages install under /usr, not under "
    "CMAKE_INSTALL_PREFIX '${CMAKE_INSTALL_PREFIX}'")
endif()

find_program(XFERBAR_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT XFERBAR_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "dpkg-buildflags not found (Debian package dpkg-dev): "
    "it gives the Debian packages their hardening flags")
endif()

# The flags dpkg-buildflags gives for `name` with every hardening feature on (bindnow is
# not among the defaults). Run in the source directory, whose path -ffile-prefix-map
# then keeps out of the binaries.
function(xferbar_dpkg_buildflags name out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
      ${XFERBAR_DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

xferbar_dpkg_buildflags(CPPFLAGS xferbar_cppflags)
xferbar_dpkg_buildflags(CXXFLAGS xferbar_cxxflags)
xferbar_dpkg_buildflags(LDFLAGS xferbar_ldflags)
# In front of the build type's flags, so that the build type's optimisation level (-O3 for
# Release) stands; the debug information that -g adds is stripped when packaging.
string(APPEND CMAKE_CXX_FLAGS " ${xferbar_cppflags} ${xferbar_cxxflags}")
# The build directory is where the compiler runs, so it stands in the debug information
# and thus in the build ids that stripping keeps: mapped away, builds from any directory
# give the same packages.
string(APPEND CMAKE_CXX_FLAGS " -ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${xferbar_ldflags}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${xferbar_ldflags}")
message(STATUS "Debian build flags: ${CMAKE_CXX_FLAGS} | ${CMAKE_EXE_LINKER_FLAGS}")
