// What a kernel's file includes before its target region: the headers the kernel's body
// needs, and the two macros that open and close the region.
//
// Every function defined inside the region is compiled for the kernel's instructions. The
// body lies in the kernel's own namespace there, so its code is the kernel's alone.
// Headers included here come first, outside the region and the namespace: their inline
// functions, shared by every file, keep the plain instructions.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "bit_rows.hpp"
#include "block_reader.hpp"
#include "kernels/kernel.hpp"
#include "log_format.hpp"
#include "log_period.hpp"
#include "mark_rows.hpp"
#include "name_rule.hpp"
#include "name_search.hpp"
#include "piece.hpp"
#include "piece_counts.hpp"
#include "piece_phases.hpp"
#include "platform/byte_source.hpp"
#include "platform/text_reader.hpp"
#include "report/scan/activity.hpp"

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
