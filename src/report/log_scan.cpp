#include "report/log_scan.hpp"

#include <array>

#include <xferbar/platform/text_output.hpp>
#include "platform/text_reader.hpp"
#include "report/block_scan.hpp"

namespace report {
namespace {

// YYMMDD at buffer positions 0 to 5 becomes MM/DD/YY. Positions past the piece's end are
// copied too: they hold what an earlier, longer piece left there.
period_date date_from(const std::array<char, 81>& string) {
    return {string[2], string[3], '/', string[4], string[5], '/', string[0], string[1], '\0'};
}

// The text the C string functions would see: up to the first zero byte.
std::string_view c_string(const std::array<char, 81>& string) {
    return {string.data(), std::char_traits<char>::length(string.data())};
}

bool contains(std::string_view text, std::string_view pattern) {
    return text.find(pattern) != std::string_view::npos;
}

}  // namespace

activity scan_by_pieces(xferbar::dos::byte_source& log, std::string_view user) {
    activity found;
    xferbar::dos::text_reader reader(log);
    std::array<char, 81> string{};
    bool pass = false;
    while (reader.read_piece(string.data(), piece_size)) {
        if (!pass) {
            found.start_date = date_from(string);
            pass = true;
        }
        const std::string_view piece = c_string(string);
        const bool upload = contains(piece, upload_marker);
        ++(upload ? found.uploaded : found.downloaded);
        ++found.total;
        if (contains(piece, user)) {
            ++(upload ? found.user_uploaded : found.user_downloaded);
            ++found.user_total;
        }
    }
    found.end_date = date_from(string);
    return found;
}

activity scan_log(xferbar::dos::byte_source& log, std::string_view user) {
    return block_scanner(user, fastest_kernel()).scan(log);
}

std::optional<activity> search_file(std::string_view user) {
    xferbar::dos::input_file log(log_name);
    if (!log.is_open()) {
        xferbar::dos::write("\nCan't open files.log\n");
        return std::nullopt;
    }
    return scan_log(log, user);
}

}  // namespace report
