# armhf (32-bit ARM with hardware floating point: the Raspberry Pi's 32-bit OS), tests under
# qemu-arm:
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake
set(XFERBAR_CROSS_TRIPLE arm-linux-gnueabihf)
set(XFERBAR_CROSS_PROCESSOR armv7l)
set(XFERBAR_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
