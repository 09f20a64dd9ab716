// The kernels behind usable_kernels(), one file each.
#pragma once

#include "report/log_marks.hpp"

namespace report {

// One word's marks, as a kernel finds them.
struct word_marks {
    bit_word line_end = 0;
    bit_word cr = 0;
    bit_word nul = 0;
    bit_word upload = 0;
    bit_word user = 0;
};

inline void store(mark_rows& rows, std::size_t w, const word_marks& marks) {
    rows.line_end[w] = marks.line_end;
    rows.cr[w] = marks.cr;
    rows.nul[w] = marks.nul;
    rows.upload[w] = marks.upload;
    rows.user[w] = marks.user;
    rows.any[w] = marks.nul | marks.upload | marks.user;
}

void mark_portable(const char* data, std::size_t length, std::string_view user, mark_rows& rows);

#if defined(__x86_64__) || defined(__i386__)
#define XFERBAR_X86_KERNELS 1
// SSE2 is part of every x86-64 processor; AVX2 is checked for when the program runs.
void mark_sse2(const char* data, std::size_t length, std::string_view user, mark_rows& rows);
void mark_avx2(const char* data, std::size_t length, std::string_view user, mark_rows& rows);
#endif

}  // namespace report
