// The kernel for x86 processors with AVX2, thirty-two bytes at a time; they all have BMI,
// BMI2, LZCNT and POPCNT for the questions about bits.
#include "kernels/kernel.hpp"

#if XFERBAR_X86_KERNELS

#include <immintrin.h>

#include "kernels/kernel_region.hpp"

XFERBAR_BEGIN_TARGET(XFERBAR_AVX2_INSTRUCTIONS)
#include "kernels/x86/x86_vector.hpp"

namespace report::avx2_kernel {
// No other file uses vectors of this width, so the code for them is this file's alone.
using vector = x86_vector<32>;
#include "kernels/kernel_body.hpp"

activity scan(xferbar::dos::byte_source& log, std::string_view name, std::size_t read_size) {
    return scan_blocks(log, name, read_size);
}
}  // namespace report::avx2_kernel
XFERBAR_END_TARGET()

#endif
