// The kernels: the whole scan of the log, compiled once for each set of instructions it
// runs on, and the choice among them. A scan calls its kernel once, for the whole log;
// everything from the first block to the last runs inside the kernel's own code.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/byte_source.hpp"
#include "report/scan/activity.hpp"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define XFERBAR_X86_KERNELS 1
#else
#define XFERBAR_X86_KERNELS 0
#endif

// NEON on ARM processors that run little-endian, as Debian's arm64 and armhf do: always
// there on arm64, an option of the processor from ARMv7 on, for the hard-float ABI.
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && \
    (defined(__aarch64__) || (defined(__arm__) && defined(__ARM_PCS_VFP) && __ARM_ARCH >= 7))
#define XFERBAR_NEON_KERNEL 1
#else
#define XFERBAR_NEON_KERNEL 0
#endif

// Each kernel's instructions, as the compiler's target attribute names them: its file
// compiles the scan for them, and the processor must have every one for the kernel to run
// (kernel_choice.cpp asks it about each name).
#define XFERBAR_SSE2_INSTRUCTIONS "sse2,popcnt"
#define XFERBAR_AVX2_INSTRUCTIONS "avx2,bmi,bmi2,popcnt,lzcnt"
#if defined(__aarch64__)
#define XFERBAR_NEON_INSTRUCTIONS "+simd"
#else
#define XFERBAR_NEON_INSTRUCTIONS "fpu=neon"
#endif

namespace report {

// A kernel's one entry: scans the whole log for the user name `name`, reading `read_size`
// bytes of it (1 to log_read_size) into a block at a time.
using kernel_scan = activity (*)(xferbar::dos::byte_source& log, std::string_view name,
                                 std::size_t read_size);

struct kernel {
    std::string_view name;
    // Comma-separated; empty for plain code, which every processor runs.
    std::string_view instructions;
    kernel_scan scan;
};

// Each kernel's entry, from a file of its own that compiles the scan in the kernel's
// namespace.
namespace portable_kernel {
activity scan(xferbar::dos::byte_source& log, std::string_view name, std::size_t read_size);
}
#if XFERBAR_X86_KERNELS
namespace sse2_kernel {
activity scan(xferbar::dos::byte_source& log, std::string_view name, std::size_t read_size);
}
namespace avx2_kernel {
activity scan(xferbar::dos::byte_source& log, std::string_view name, std::size_t read_size);
}
#endif
#if XFERBAR_NEON_KERNEL
namespace neon_kernel {
activity scan(xferbar::dos::byte_source& log, std::string_view name, std::size_t read_size);
}
#endif

// Every kernel built in, plain code first and the fastest last.
inline constexpr kernel built_kernels[] = {
    {"portable", "", &portable_kernel::scan},
#if XFERBAR_X86_KERNELS
    {"sse2", XFERBAR_SSE2_INSTRUCTIONS, &sse2_kernel::scan},
    {"avx2", XFERBAR_AVX2_INSTRUCTIONS, &avx2_kernel::scan},
#endif
#if XFERBAR_NEON_KERNEL
    {"neon", XFERBAR_NEON_INSTRUCTIONS, &neon_kernel::scan},
#endif
};

// Whether this processor has every instruction set in a comma-separated list; a name it
// does not know it has not.
bool processor_has(std::string_view instructions);

// The named kernel, or nothing when there is none or this processor cannot run it.
const kernel* usable_kernel(std::string_view name);

// The fastest kernel this processor can run, chosen once.
const kernel& fastest_kernel();

}  // namespace report
