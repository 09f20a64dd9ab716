# i386 (32-bit x86):
#   cmake -S . -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-linux-gnu.cmake
# An x86-64 host runs its programs itself when it has Debian's 32-bit C and C++ runtimes
# (packages libc6-i386 and lib32stdc++6: the program needs only the first, the tests both);
# without them the tests run under qemu-i386 like those of the other architectures.
set(XFERBAR_CROSS_TRIPLE i686-linux-gnu)
set(XFERBAR_CROSS_PROCESSOR i686)
if(EXISTS /lib/ld-linux.so.2 AND EXISTS /usr/lib32/libstdc++.so.6)
  set(XFERBAR_CROSS_QEMU "")
else()
  set(XFERBAR_CROSS_QEMU qemu-i386)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
