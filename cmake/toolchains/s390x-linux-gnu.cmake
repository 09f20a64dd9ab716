# s390x (IBM Z, 64-bit and big-endian), tests under qemu-s390x:
#   cmake -S . -B build-s390x -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/s390x-linux-gnu.cmake
set(XFERBAR_CROSS_TRIPLE s390x-linux-gnu)
set(XFERBAR_CROSS_PROCESSOR s390x)
set(XFERBAR_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
