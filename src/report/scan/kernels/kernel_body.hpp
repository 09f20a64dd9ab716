// A kernel's code: the scanners, the marker that combines their masks, and the counting
// from the marks, written once over the kernel's vector type and compiled by each kernel's
// file for its own instructions.
//
// Each kernel's file includes this once, inside its target region and a namespace of its
// own (report::NAME_kernel) that names its vector type `vector`, which gives:
//   vec, width               a vector of `width` bytes, a whole number of them to a word
//   load(at)                 the bytes from `at` on, at any alignment
//   splat(ch)                `ch` in every byte
//   equal(a, b)              all ones in the bytes where a and b are equal
//   both(a, b), either(a, b) and, or
//   bits(lanes)              the top bit of each byte, byte 0 lowest
// The namespace makes every function here the kernel's own, so that no other file's copy,
// compiled for other instructions, can stand in for it. The headers these files need come
// first, from kernel_region.hpp, outside the namespace.
//
// Not guarded: each kernel's file includes it once.

#include "kernels/block_marker.hpp"
#include "kernels/byte_scanners.hpp"
#include "kernels/long_line_counter.hpp"
#include "kernels/name_scanner.hpp"
#include "kernels/repeat_runs.hpp"
#include "kernels/run_counter.hpp"

inline constexpr kernel_code code = {&mark_block, &mark_crs, &count_ordinary_run,
                                     &count_long_pieces};
