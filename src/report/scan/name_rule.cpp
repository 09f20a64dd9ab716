/*
 * Sorts a user name by where a piece could hold it; the returned text views the caller's
 * characters, which must outlive it.
 */
#include "name_rule.hpp"

#include "log_format.hpp"

namespace report {

name_rule rule_for(std::string_view name) {
    if (name.empty()) {
        return {name_match::every_piece, name};
    }
    if (name.size() > longest_name || name.find('\0') != std::string_view::npos) {
        return {name_match::no_piece, name};
    }
    const std::size_t newline = name.find('\n');
    if (newline == std::string_view::npos) {
        return {name_match::substring, name};
    }
    // This is the first newline, so "Bob\n\n" (3 + 1 against 5) falls through to no_piece.
    if (newline + 1 == name.size()) {
        return {name_match::line_ending, name.substr(0, newline)};
    }
    return {name_match::no_piece, name};
}

}  // namespace report
