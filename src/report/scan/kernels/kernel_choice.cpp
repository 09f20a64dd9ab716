#include "kernels/kernel.hpp"

#include <algorithm>

#if XFERBAR_X86_KERNELS
#include <cpuid.h>
#endif
#if XFERBAR_NEON_KERNEL && !defined(__aarch64__)
#include <asm/hwcap.h>
#include <sys/auxv.h>
#endif

namespace report {
namespace {

#if XFERBAR_X86_KERNELS
// LZCNT, which not every compiler's processor check can name.
bool has_lzcnt() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(0x80000001, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_LZCNT) != 0;
}
#endif

// Whether the processor has what each kernel's code was compiled for. These checks stay
// outside the kernels' own files, whose every function may use the kernel's instructions.
bool can_run(std::string_view name) {
#if XFERBAR_X86_KERNELS
    __builtin_cpu_init();
    if (name == "sse2") {
        return __builtin_cpu_supports("sse2") && __builtin_cpu_supports("popcnt");
    }
    if (name == "avx2") {
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
               __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") && has_lzcnt();
    }
#endif
#if XFERBAR_NEON_KERNEL
    if (name == "neon") {
#if defined(__aarch64__)
        return true;
#else
        return (getauxval(AT_HWCAP) & HWCAP_NEON) != 0;
#endif
    }
#endif
    return name == "portable";
}

constexpr kernel kernels[] = {
    {"portable", &portable_code},
#if XFERBAR_X86_KERNELS
    {"sse2", &sse2_code},
    {"avx2", &avx2_code},
#endif
#if XFERBAR_NEON_KERNEL
    {"neon", &neon_code},
#endif
};

const kernel& choose_fastest() {
    const auto usable = std::find_if(std::rbegin(kernels), std::rend(kernels),
                                     [](const kernel& k) { return can_run(k.name); });
    return *usable;
}

}  // namespace

std::span<const kernel> built_kernels() {
    return kernels;
}

const kernel* usable_kernel(std::string_view name) {
    const auto found = std::find_if(std::begin(kernels), std::end(kernels),
                                    [name](const kernel& k) { return k.name == name; });
    return found != std::end(kernels) && can_run(name) ? found : nullptr;
}

const kernel& fastest_kernel() {
    static const kernel& fastest = choose_fastest();
    return fastest;
}

}  // namespace report
