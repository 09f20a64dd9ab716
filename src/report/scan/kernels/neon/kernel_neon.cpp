// The kernel for ARM processors with NEON, a word of 64 bytes at a time: every arm64
// processor has it; on 32-bit ARM the program checks for it before it runs this code.
#include "report/scan/kernels.hpp"

#if XFERBAR_NEON_KERNEL

#include <arm_neon.h>

#include "report/scan/kernel_region.hpp"

XFERBAR_BEGIN_TARGET(XFERBAR_NEON_TARGET)
#include "report/scan/kernel_body.hpp"
#include "report/scan/kernels/neon/neon_vector.hpp"

// No other file uses this vector type, so the code for it is this file's alone.
const report::kernel_code report::neon_code = report::kernel_code_for<report::neon_vector>();
XFERBAR_END_TARGET()

#endif
