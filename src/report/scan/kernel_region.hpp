// What a kernel's file includes before its target region: the headers the kernel bodies
// need, and the two macros that open and close the region.
//
// Every function defined inside the region is compiled for the kernel's instructions. The
// bodies are templates over the kernel's vector type, each kernel's own, so their code is
// the kernel's alone. Headers included here come first, outside the region: their inline
// functions, shared by every file, keep the plain instructions.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/text_reader.hpp"
#include "report/scan/bit_rows.hpp"
#include "report/scan/kernels.hpp"
#include "report/scan/log_format.hpp"
#include "report/scan/marks.hpp"
#include "report/scan/name_search.hpp"
#include "report/scan/piece_counts.hpp"
#include "report/scan/piece_phases.hpp"

#define XFERBAR_PRAGMA(text) _Pragma(#text)

#if defined(__clang__)
#define XFERBAR_BEGIN_TARGET(features) \
    XFERBAR_PRAGMA(clang attribute push(__attribute__((target(features))), apply_to = function))
#define XFERBAR_END_TARGET() XFERBAR_PRAGMA(clang attribute pop)
#else
#define XFERBAR_BEGIN_TARGET(features) \
    XFERBAR_PRAGMA(GCC push_options) XFERBAR_PRAGMA(GCC target(features))
#define XFERBAR_END_TARGET() XFERBAR_PRAGMA(GCC pop_options)
#endif
