// The choice of kernel, and the plain-code marker checked row by row; each other kernel's
// marks test lies beside its file.
#include <gtest/gtest.h>

#include "kernels/kernel.hpp"
#include "kernels/marks_check.hpp"
#include "kernels/tested_kernel.hpp"

namespace {

TEST(Marks, ThePlainCodeMarkerMarksWhatEachRowMeans) {
    marks_check::expect_marks_of_each_row(
        "portable", [](const char* block, std::size_t length, const report::name_search& search,
                       report::mark_rows& rows) {
            using namespace report::tested_kernel;
            const std::size_t log_end = block_marker(search).mark(block, length, rows, 0);
            block_marker::mark_crs(block, length, rows);
            return log_end;
        });
}

TEST(KernelChoice, AProcessorHasEveryInstructionSetOfAListOrItCannotRunIt) {
    // Plain code names none; a name the check does not know is not there, alone or in a
    // list.
    EXPECT_TRUE(report::processor_has(""));
    EXPECT_FALSE(report::processor_has("warp-drive"));
    for (const report::kernel& kernel : report::built_kernels) {
        const std::string unknown_too = std::string(kernel.instructions) + ",warp-drive";
        EXPECT_FALSE(report::processor_has(unknown_too)) << kernel.name;
    }
}

TEST(KernelChoice, TheScanTakesTheLastKernelThisProcessorRuns) {
    const report::kernel* last = nullptr;
    for (const report::kernel& kernel : report::built_kernels) {
        last = report::usable_kernel(kernel.name) != nullptr ? &kernel : last;
    }
    EXPECT_EQ(&report::fastest_kernel(), last);
    EXPECT_EQ(report::usable_kernel("no such kernel"), nullptr);
}

#if XFERBAR_X86_KERNELS && defined(__x86_64__)
TEST(KernelChoice, EveryX86Processor64BitsWideRunsPlainCodeAndSse2) {
    // x86-64 has had SSE2 from its start.
    EXPECT_TRUE(report::processor_has("sse2"));
    EXPECT_NE(report::usable_kernel("portable"), nullptr);
}
#endif

#if XFERBAR_NEON_KERNEL && defined(__aarch64__)
TEST(KernelChoice, EveryArm64ProcessorRunsTheNeonKernel) {
    EXPECT_NE(report::usable_kernel("neon"), nullptr);
    EXPECT_EQ(report::fastest_kernel().name, "neon");
}
#endif

}  // namespace
