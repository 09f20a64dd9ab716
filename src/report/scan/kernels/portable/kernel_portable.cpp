// The kernel in plain code, for any processor: a word of eight bytes stands for a vector.
#include "kernels/kernel.hpp"
#include "kernels/kernel_region.hpp"
#include "kernels/portable/word_vector.hpp"

namespace report::portable_kernel {
using vector = word_vector;
#include "kernels/kernel_body.hpp"

activity scan(xferbar::dos::byte_source& log, std::string_view name, std::size_t read_size) {
    return scan_blocks(log, name, read_size);
}
}  // namespace report::portable_kernel
