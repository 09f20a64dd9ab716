/*
 * Sorts a name by successive tests, where a later test relies on the earlier ones having failed:
 * past the first, the name is not empty.
 */
#include "user_pattern.hpp"

#include "log_format.hpp"

namespace report {

user_pattern classify_user(std::string_view user) {
    if (user.empty()) {
        return {user_rule::every_piece, user};
    }
    if (user.size() > longest_name || user.find('\0') != std::string_view::npos) {
        return {user_rule::no_piece, user};
    }
    const std::size_t newline = user.find('\n');
    if (newline == std::string_view::npos) {
        return {user_rule::substring, user};
    }
    // "Bob\n" has its newline at 3 and size 4, so the text is "Bob"; "\n\n" fails here.
    if (newline + 1 == user.size()) {
        return {user_rule::line_ending, user.substr(0, newline)};
    }
    return {user_rule::no_piece, user};
}

}  // namespace report
