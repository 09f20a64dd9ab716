// The kernel for ARM processors with NEON, a word of 64 bytes at a time: every arm64
// processor has it; on 32-bit ARM the program checks for it before it runs this code.
#include "kernels/kernel.hpp"

#if XFERBAR_NEON_KERNEL

#include <arm_neon.h>

#include "kernels/kernel_region.hpp"

XFERBAR_BEGIN_TARGET(XFERBAR_NEON_TARGET)
#include "kernels/neon/neon_vector.hpp"

namespace report::neon_kernel {
// No other file uses this vector type, so the code for it is this file's alone.
using vector = neon_vector;
#include "kernels/kernel_body.hpp"
}  // namespace report::neon_kernel

const report::kernel_code report::neon_code = report::neon_kernel::code;
XFERBAR_END_TARGET()

#endif
