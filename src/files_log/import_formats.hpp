// The names of the BBS logs' formats that xferbar-import reads into files.log, as its
// command line takes them and as the door's --check tells the sysop to give them: stated
// once, for both.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace files_log::import_format {

inline constexpr std::string_view synchronet = "synchronet";
inline constexpr std::string_view wwiv = "wwiv";
inline constexpr std::string_view mystic = "mystic";
inline constexpr std::string_view enigma = "enigma";

// Every format, in the order the import's help lists them.
inline constexpr std::array<std::string_view, 4> all{synchronet, wwiv, mystic, enigma};

// The names as a sentence lists them: "synchronet, wwiv, mystic or enigma".
inline std::string listed() {
    std::string text;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i != 0) {
            text += i + 1 == all.size() ? " or " : ", ";
        }
        text += all[i];
    }
    return text;
}

}  // namespace files_log::import_format
