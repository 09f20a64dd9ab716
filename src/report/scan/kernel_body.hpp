// A kernel's code for the vector type V: the marking and the counting, written once and
// compiled by each kernel's file for its own vector type, whose code is thus its own.
//
// A kernel includes this inside its target region, after kernel_region.hpp.
#pragma once

#include "report/scan/kernel_region.hpp"
#include "report/scan/long_pieces.hpp"
#include "report/scan/mark_block.hpp"
#include "report/scan/ordinary_runs.hpp"

namespace report {

template <class V>
constexpr kernel_code kernel_code_for() {
    return {&mark_block<V>, &mark_crs<V>, &count_ordinary_run<V>, &count_long_pieces<V>};
}

}  // namespace report
