// The kernel in plain code, for any processor: a word of eight bytes stands for a vector.
#include "report/scan/kernel_body.hpp"
#include "report/scan/kernel_region.hpp"
#include "report/scan/kernels/portable/word_vector.hpp"

namespace report {

const kernel_code portable_code = kernel_code_for<word_vector>();

}  // namespace report
