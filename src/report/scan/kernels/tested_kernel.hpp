// The kernel's body compiled over the plain-code vector type in a namespace of the tests'
// own, report::tested_kernel, for the tests of its stages one at a time.
#pragma once

#include "kernels/kernel_region.hpp"
#include "kernels/portable/word_vector.hpp"

namespace report::tested_kernel {
using vector = word_vector;
#include "kernels/kernel_body.hpp"
}  // namespace report::tested_kernel
