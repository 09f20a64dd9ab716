/*
 * Lists the marking kernels in order of preference, adding a vector one only after asking the
 * processor for its features at run time.
 */
#include "report/log_marks.hpp"

#include "report/log_marks_kernels.hpp"

namespace report {

std::vector<kernel_choice> usable_kernels() {
    std::vector<kernel_choice> kernels{{"portable", mark_portable}};
#ifdef XFERBAR_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse2")) {
        kernels.push_back({"sse2", mark_sse2});
    }
    // mark_avx2 is compiled for all four, so one missing could mean an illegal instruction.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
        __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt")) {
        kernels.push_back({"avx2", mark_avx2});
    }
#endif
    return kernels;
}

}  // namespace report
