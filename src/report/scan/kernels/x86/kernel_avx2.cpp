// The kernel for x86 processors with AVX2, thirty-two bytes at a time; they all have BMI,
// BMI2, LZCNT and POPCNT for the questions about bits.
#include "report/scan/kernels.hpp"

#if XFERBAR_X86_KERNELS

#include <immintrin.h>

#include "report/scan/kernel_region.hpp"

XFERBAR_BEGIN_TARGET("avx2,bmi,bmi2,popcnt,lzcnt")
#include "report/scan/kernel_body.hpp"
#include "report/scan/kernels/x86/x86_vector.hpp"

// No other file uses vectors of this width, so the code for them is this file's alone.
const report::kernel_code report::avx2_code = report::kernel_code_for<report::x86_vector<32>>();
XFERBAR_END_TARGET()

#endif
