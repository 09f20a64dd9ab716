#include "platform/byte_source.hpp"

#include <filesystem>
#include <system_error>

namespace dos {

input_file::input_file(const char* name) {
    std::error_code error;
    if (std::filesystem::is_directory(name, error)) {
        return;
    }
    file_ = std::fopen(name, "rb");
    if (file_ != nullptr) {
        // Reads go straight into the caller's buffer: a second buffer would only copy.
        std::setvbuf(file_, nullptr, _IONBF, 0);
    }
}

input_file::~input_file() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

std::size_t input_file::read(char* buffer, std::size_t capacity) {
    if (file_ == nullptr) {
        return 0;
    }
    return std::fread(buffer, 1, capacity, file_);
}

}  // namespace dos
