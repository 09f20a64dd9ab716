// The kernel for x86 processors with SSE2, sixteen bytes at a time, counting bits with
// POPCNT.
#include "kernels/kernel.hpp"

#if XFERBAR_X86_KERNELS

#include <immintrin.h>

#include "kernels/kernel_region.hpp"

XFERBAR_BEGIN_TARGET(XFERBAR_SSE2_INSTRUCTIONS)
#include "kernels/x86/x86_vector.hpp"

namespace report::sse2_kernel {
// No other file uses vectors of this width, so the code for them is this file's alone.
using vector = x86_vector<16>;
#include "kernels/kernel_body.hpp"

activity scan(xferbar::dos::byte_source& log, std::string_view name, std::size_t read_size) {
    return scan_blocks(log, name, read_size);
}
}  // namespace report::sse2_kernel
XFERBAR_END_TARGET()

#endif
