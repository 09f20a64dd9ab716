// The kernel in plain code, for any processor: a word of eight bytes stands for a vector.
#include "kernels/kernel_region.hpp"
#include "kernels/portable/word_vector.hpp"

namespace report::portable_kernel {
using vector = word_vector;
#include "kernels/kernel_body.hpp"
}  // namespace report::portable_kernel

const report::kernel_code report::portable_code = report::portable_kernel::code;
