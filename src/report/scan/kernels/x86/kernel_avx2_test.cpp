// The AVX2 kernel's marker checked row by row: its body compiled here for the kernel's
// instructions, in a namespace of this test's own, and run when the processor has them.
#include "kernels/kernel.hpp"

#if XFERBAR_X86_KERNELS

#include <immintrin.h>

#include "kernels/kernel_region.hpp"

XFERBAR_BEGIN_TARGET(XFERBAR_AVX2_INSTRUCTIONS)
#include "kernels/x86/x86_vector.hpp"

namespace report::tested_avx2 {
using vector = x86_vector<32>;
#include "kernels/kernel_body.hpp"

std::size_t mark_every_row(const char* block, std::size_t length, const name_search& search,
                           mark_rows& rows) {
    const std::size_t log_end = block_marker(search).mark(block, length, rows, 0);
    block_marker::mark_crs(block, length, rows);
    return log_end;
}
}  // namespace report::tested_avx2
XFERBAR_END_TARGET()

#include "kernels/marks_check.hpp"

namespace {

TEST(Marks, TheAvx2MarkerMarksWhatEachRowMeans) {
    if (!report::processor_has(XFERBAR_AVX2_INSTRUCTIONS)) {
        GTEST_SKIP() << "this processor cannot run the avx2 kernel";
    }
    marks_check::expect_marks_of_each_row("avx2", report::tested_avx2::mark_every_row);
}

}  // namespace

#endif
