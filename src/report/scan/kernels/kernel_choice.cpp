#include "kernels/kernel.hpp"

#include <algorithm>
#include <iterator>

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

// One instruction set, by the name the kernels' target attributes give it. These checks
// stay outside the kernels' own files, whose every function may use the kernel's
// instructions.
bool has_one([[maybe_unused]] std::string_view instruction) {
#if XFERBAR_X86_KERNELS
    __builtin_cpu_init();
    // The processor check takes its names as literals only.
    if (instruction == "sse2") {
        return __builtin_cpu_supports("sse2");
    }
    if (instruction == "popcnt") {
        return __builtin_cpu_supports("popcnt");
    }
    if (instruction == "avx2") {
        return __builtin_cpu_supports("avx2");
    }
    if (instruction == "bmi") {
        return __builtin_cpu_supports("bmi");
    }
    if (instruction == "bmi2") {
        return __builtin_cpu_supports("bmi2");
    }
    if (instruction == "lzcnt") {
        return has_lzcnt();
    }
#endif
#if XFERBAR_NEON_KERNEL
#if defined(__aarch64__)
    if (instruction == "+simd") {
        return true;
    }
#else
    if (instruction == "fpu=neon") {
        return (getauxval(AT_HWCAP) & HWCAP_NEON) != 0;
    }
#endif
#endif
    return false;
}

bool can_run(const kernel& k) {
    return processor_has(k.instructions);
}

const kernel& choose_fastest() {
    return *std::find_if(std::rbegin(built_kernels), std::rend(built_kernels), can_run);
}

}  // namespace

bool processor_has(std::string_view instructions) {
    while (!instructions.empty()) {
        const std::size_t comma = std::min(instructions.find(','), instructions.size());
        if (!has_one(instructions.substr(0, comma))) {
            return false;
        }
        instructions.remove_prefix(std::min(comma + 1, instructions.size()));
    }
    return true;
}

const kernel* usable_kernel(std::string_view name) {
    const auto found = std::find_if(std::begin(built_kernels), std::end(built_kernels),
                                    [name](const kernel& k) { return k.name == name; });
    return found != std::end(built_kernels) && can_run(*found) ? found : nullptr;
}

const kernel& fastest_kernel() {
    static const kernel& fastest = choose_fastest();
    return fastest;
}

}  // namespace report
