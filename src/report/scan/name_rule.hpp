// How the user name can appear in a piece of the log. A piece holds at most 79 characters
// and only its last can be a newline, so some names can never match and a name ending in a
// newline can only match at the end of a line.
#pragma once

#include <string_view>

namespace report {

enum class name_match {
    every_piece,  // the empty name
    no_piece,     // a NUL, a newline before its end, or longer than any piece
    substring,    // anywhere in the piece
    line_ending,  // `text` then the newline that ends the piece's line
};

struct name_rule {
    name_match match;
    // The name, without its final newline for line_ending.
    std::string_view text;

    // Whether the kernels mark where the name starts: only a substring match asks for it.
    bool marked() const { return match == name_match::substring; }
};

name_rule rule_for(std::string_view name);

}  // namespace report
