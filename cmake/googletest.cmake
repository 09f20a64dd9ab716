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

# Each test's time limit, so that a hang fails that test and names it instead of stalling the
# run. A test case takes a few seconds at most, natively, under the sanitizers or under an
# emulator; the limits leave room for a busy machine and the emulator's slower start.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(XFERBAR_TEST_TIMEOUT 120 CACHE STRING "Seconds a test may run")
else()
  set(XFERBAR_TEST_TIMEOUT 60 CACHE STRING "Seconds a test may run")
endif()

# Tests that start a process from a test program (the built programs, or the test program
# again) carry this label: where the emulator cannot start one, the CI leaves them out with
# ctest -LE.
set(XFERBAR_STARTS_PROCESSES_LABEL starts_processes)

# xferbar_gtest(NAME [STARTS_PROCESSES] LINK TARGETS... SOURCES FILES...): one GoogleTest
# executable that links only TARGETS (one of them gives its main), its cases registered with
# CTest under the time limit. STARTS_PROCESSES: some of its cases start a process.
function(xferbar_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "STARTS_PROCESSES" "" "LINK;SOURCES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  xferbar_warnings(${name})
  set(properties TIMEOUT ${XFERBAR_TEST_TIMEOUT})
  if(arg_STARTS_PROCESSES)
    list(APPEND properties LABELS ${XFERBAR_STARTS_PROCESSES_LABEL})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
