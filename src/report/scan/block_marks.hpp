// The marks of the block being scanned: the rows the kernel's marker fills in one pass, and
// the CR row, which only the dates of a run that ends in short lines ask for, so that it is
// marked the first time it is asked for in a block, and only then.
#pragma once

#include <cstddef>
#include <memory>

#include "kernels/kernel.hpp"
#include "mark_rows.hpp"
#include "name_search.hpp"

namespace report {

class block_marks {
  public:
    explicit block_marks(const kernel_code& kernel)
        : kernel_(kernel), rows_(std::make_unique_for_overwrite<mark_rows>()) {}

    // Marks the `length` bytes of `bytes`, which stay readable mark_room bytes past the
    // start of their last word, and returns where the log ends in them: at the first
    // end-of-file mark, or at `length`.
    std::size_t mark(const char* bytes, std::size_t length, const name_search& name) {
        bytes_ = bytes;
        length_ = length;
        crs_marked_ = false;
        return kernel_.mark(bytes, length, name, *rows_);
    }

    // Every row but the CR row.
    const mark_rows& rows() const { return *rows_; }

    const mark_rows& rows_with_crs() {
        if (!crs_marked_) {
            kernel_.mark_crs(bytes_, length_, *rows_);
            crs_marked_ = true;
        }
        return *rows_;
    }

  private:
    const kernel_code& kernel_;
    std::unique_ptr<mark_rows> rows_;
    const char* bytes_ = nullptr;
    std::size_t length_ = 0;
    bool crs_marked_ = false;
};

}  // namespace report
