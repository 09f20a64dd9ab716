// How the user name can appear in a piece of the log. A piece holds at most 79 characters
// and only its last can be a newline, so some names can never match and a name ending in a
// newline can only match at the end of a line.
#pragma once

#include <string_view>

namespace report {

enum class user_rule {
    every_piece,  // the empty name
    no_piece,     // a NUL, a newline before its end, or longer than any piece
    substring,    // anywhere in the piece
    line_ending,  // `text` then the newline that ends the piece's line
};

struct user_pattern {
    user_rule rule;
    // The name, without its final newline for line_ending.
    std::string_view text;

    // Whether the kernels mark where the name starts: only a substring match asks for it.
    bool marked() const { return rule == user_rule::substring; }
};

user_pattern classify_user(std::string_view user);

}  // namespace report
