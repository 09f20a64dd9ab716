/*
 * Builds message text, measuring the pieces first so that joining them takes a single allocation
 * at most.
 */
#include "report/message.hpp"

namespace report {

std::string message(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string line;
    // Without it, the appends could reallocate repeatedly.
    line.reserve(size);
    for (const std::string_view piece : pieces) {
        line += piece;
    }
    return line;
}

std::string decimal(std::size_t value) {
    return std::to_string(value);
}

}  // namespace report
