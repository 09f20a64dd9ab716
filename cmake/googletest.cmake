# GoogleTest for the tests, found once for every folder that defines some.
include_guard(GLOBAL)
# A build for another architecture builds GoogleTest from Debian's sources (package
# googletest) with the same compiler: the host's libgtest is for the host only.
if(CMAKE_CROSSCOMPILING)
  set(XFERBAR_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${XFERBAR_GOOGLETEST_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/googletest
    EXCLUDE_FROM_ALL)
  # Its headers warn no more than the installed ones do under -Werror. g++ 12 takes a string
  # copy in its own gtest.cc for an overlapping memcpy (GCC bug 105329): a false alarm.
  set_target_properties(gtest PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES
    $<TARGET_PROPERTY:gtest,INTERFACE_INCLUDE_DIRECTORIES>)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(gtest PRIVATE -Wno-restrict)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
