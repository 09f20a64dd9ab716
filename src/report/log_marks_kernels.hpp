// The kernels behind usable_kernels(), one file each.
#pragma once

#include "report/log_marks.hpp"

namespace report {

void mark_portable(const char* data, std::size_t length, std::string_view user, mark_rows& rows);

#if defined(__x86_64__) || defined(__i386__)
#define XFERBAR_X86_KERNELS 1
// SSE2 is part of every x86-64 processor; AVX2 is checked for when the program runs.
void mark_sse2(const char* data, std::size_t length, std::string_view user, mark_rows& rows);
void mark_avx2(const char* data, std::size_t length, std::string_view user, mark_rows& rows);
#endif

}  // namespace report
