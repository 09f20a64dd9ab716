# Shared by the toolchain files beside it: a build for another architecture with Debian's
# cross compiler for the GNU triple XFERBAR_CROSS_TRIPLE (package g++-TRIPLE-with-dashes),
# whose libraries lie under /usr/TRIPLE. Programs built for the target run under qemu-user
# (package qemu-user) with that directory as their root for the dynamic loader and the
# libraries, so CTest and the tests that start a program need no binfmt_misc set-up.
#
# In: XFERBAR_CROSS_TRIPLE, XFERBAR_CROSS_PROCESSOR (CMAKE_SYSTEM_PROCESSOR),
# XFERBAR_CROSS_QEMU (the qemu-user program, or empty when the host runs the target's
# programs itself).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${XFERBAR_CROSS_PROCESSOR})

set(CMAKE_C_COMPILER ${XFERBAR_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${XFERBAR_CROSS_TRIPLE}-g++)

set(XFERBAR_CROSS_SYSROOT /usr/${XFERBAR_CROSS_TRIPLE})
# Libraries and headers of the target only; programs (cmake, sh, qemu) of the host.
set(CMAKE_FIND_ROOT_PATH ${XFERBAR_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(XFERBAR_CROSS_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${XFERBAR_CROSS_QEMU} -L ${XFERBAR_CROSS_SYSROOT})
endif()
