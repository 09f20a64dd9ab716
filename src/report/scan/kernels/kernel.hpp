// The kernels: the vector code that marks a block and the counting from the marks of
// ordinary runs and of a long line's whole pieces, each compiled for the processors it
// runs on, and the choice among them.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "mark_rows.hpp"
#include "name_search.hpp"
#include "piece_counts.hpp"
#include "piece_phases.hpp"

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
#if defined(__aarch64__)
#define XFERBAR_NEON_TARGET "+simd"
#else
#define XFERBAR_NEON_TARGET "fpu=neon"
#endif
#else
#define XFERBAR_NEON_KERNEL 0
#endif

namespace report {

// A run of ordinary lines counted from the marks.
struct ordinary_run {
    // Just after the run's last newline; where it started when the line there is not
    // ordinary.
    std::size_t end;
    piece_counts counts;
};

struct kernel_code {
    // Marks the words that hold the `length` bytes of `data`, all but the CR row, and
    // returns where the log ends in them: at the first end-of-file mark, or at `length`.
    // The buffer stays readable mark_room bytes past the start of the last word.
    std::size_t (*mark)(const char* data, std::size_t length, const name_search& name,
                        mark_rows& rows);
    // Marks the CR row of the same words.
    void (*mark_crs)(const char* data, std::size_t length, mark_rows& rows);
    // Counts the run of ordinary lines that starts at the line start `at` and ends before
    // `length`; the user's lines only if `find_user`.
    ordinary_run (*count_run)(const mark_rows& rows, std::size_t at, std::size_t length,
                              bool find_user);
    // Counts the `pieces` whole pieces of a long line from `at`, which hold no NUL; the
    // user's only if `find_user`.
    piece_counts (*count_long_pieces)(const mark_rows& rows, std::size_t at, std::size_t pieces,
                                      const piece_phases& phases, bool find_user);
};

struct kernel {
    std::string_view name;
    const kernel_code* code;
};

// Each kernel's code, from a file of its own.
extern const kernel_code portable_code;
#if XFERBAR_X86_KERNELS
extern const kernel_code sse2_code;
extern const kernel_code avx2_code;
#endif
#if XFERBAR_NEON_KERNEL
extern const kernel_code neon_code;
#endif

// Every kernel built in, plain code first and the fastest last.
std::span<const kernel> built_kernels();

// The named kernel, or nothing when there is none or this processor cannot run it.
const kernel* usable_kernel(std::string_view name);

// The fastest kernel this processor can run, chosen once.
const kernel& fastest_kernel();

}  // namespace report
