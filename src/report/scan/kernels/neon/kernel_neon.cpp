// The kernel for ARM processors with NEON, a word of 64 bytes at a time: every arm64
// processor has it; on 32-bit ARM the program checks for it before it runs this code.
#include "kernels/kernel.hpp"

#if XFERBAR_NEON_KERNEL

#include <arm_neon.h>

#include "kernels/kernel_region.hpp"

XFERBAR_BEGIN_TARGET(XFERBAR_NEON_INSTRUCTIONS)
#include "kernels/neon/neon_vector.hpp"

namespace report::neon_kernel {
// No other file uses this vector type, so the code for it is this file's alone.
using vector = neon_vector;
#include "kernels/kernel_body.hpp"

activity scan(xferbar::dos::byte_source& log, std::string_view name, std::size_t read_size) {
    return scan_blocks(log, name, read_size);
}
}  // namespace report::neon_kernel
XFERBAR_END_TARGET()

#endif
