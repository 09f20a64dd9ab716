#include "report/scan/log_scan.hpp"

#include <array>

#include "kernels/kernel.hpp"
#include "log_format.hpp"
#include "platform/text_reader.hpp"
#include "report/scan/scan_choices.hpp"

namespace report {
namespace {

// The piece reader's buffer: a piece, its terminating zero, and one byte more.
using piece_buffer = std::array<char, piece_size + 1>;

// The text the C string functions would see: up to the first zero byte.
std::string_view c_string(const piece_buffer& string) {
    return {string.data(), std::char_traits<char>::length(string.data())};
}

bool contains(std::string_view text, std::string_view pattern) {
    return text.find(pattern) != std::string_view::npos;
}

}  // namespace

activity scan_by_pieces(xferbar::dos::byte_source& log, std::string_view name) {
    activity found;
    xferbar::dos::text_reader reader(log);
    piece_buffer string{};
    bool pass = false;
    while (reader.read_piece(string.data(), piece_size)) {
        if (!pass) {
            found.start_date = date_from(string.data());
            pass = true;
        }
        const std::string_view piece = c_string(string);
        const bool upload = contains(piece, upload_marker);
        ++(upload ? found.uploaded : found.downloaded);
        ++found.total;
        if (contains(piece, name)) {
            ++(upload ? found.user_uploaded : found.user_downloaded);
            ++found.user_total;
        }
    }
    // Places past the last piece's end hold what earlier, longer pieces left there.
    found.end_date = date_from(string.data());
    return found;
}

activity scan_log(xferbar::dos::byte_source& log, std::string_view name) {
    return fastest_kernel().scan(log, name, log_read_size);
}

std::vector<std::string_view> kernel_names() {
    std::vector<std::string_view> names;
    for (const kernel& k : built_kernels) {
        names.push_back(k.name);
    }
    return names;
}

std::optional<activity> scan_log_with(xferbar::dos::byte_source& log, std::string_view name,
                                      std::string_view kernel, std::size_t read_size) {
    const report::kernel* chosen = usable_kernel(kernel);
    if (chosen == nullptr) {
        return std::nullopt;
    }
    return chosen->scan(log, name, read_size);
}

}  // namespace report
