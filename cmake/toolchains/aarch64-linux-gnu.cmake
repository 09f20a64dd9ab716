# arm64 (64-bit ARM: the Raspberry Pi's 64-bit OS and ARM servers), tests under qemu-aarch64:
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(XFERBAR_CROSS_TRIPLE aarch64-linux-gnu)
set(XFERBAR_CROSS_PROCESSOR aarch64)
set(XFERBAR_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
