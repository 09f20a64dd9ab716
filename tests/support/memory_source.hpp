// Bytes from memory, delivered in chunks of at most a given size, so that tests can put
// buffer boundaries anywhere in a log.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/byte_source.hpp"

namespace test_support {

class memory_source final : public xferbar::dos::byte_source {
  public:
    explicit memory_source(std::string_view bytes, std::size_t max_chunk = 1 << 20)
        : bytes_(bytes), max_chunk_(max_chunk) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t n = std::min({capacity, max_chunk_, bytes_.size()});
        std::memcpy(buffer, bytes_.data(), n);
        bytes_.remove_prefix(n);
        return n;
    }

  private:
    std::string_view bytes_;
    std::size_t max_chunk_;
};

}  // namespace test_support
