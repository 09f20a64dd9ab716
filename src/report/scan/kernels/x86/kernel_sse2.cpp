// The kernel for x86 processors with SSE2, sixteen bytes at a time, counting bits with
// POPCNT.
#include "report/scan/kernels.hpp"

#if XFERBAR_X86_KERNELS

#include <immintrin.h>

#include "report/scan/kernel_region.hpp"

XFERBAR_BEGIN_TARGET("sse2,popcnt")
#include "report/scan/kernel_body.hpp"
#include "report/scan/kernels/x86/x86_vector.hpp"

// No other file uses vectors of this width, so the code for them is this file's alone.
const report::kernel_code report::sse2_code = report::kernel_code_for<report::x86_vector<16>>();
XFERBAR_END_TARGET()

#endif
