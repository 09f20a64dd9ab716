// The name ENiGMA½ gives the door for a stored user name.
#include "import/readers/enigma_names.hpp"

#include <gtest/gtest.h>

#include <string>

namespace import {
namespace {

TEST(EnigmaNames, CleanedAsTheBbsCleansThem) {
    const std::string long_name(254, 'x');
    struct name_case {
        std::string stored;
        std::string door;
    } cases[] = {
        {"Mary Jones", "Mary Jones"},
        {"Mr*X", "MrX"},
        {"a/b\\c:d?e<f>g|h\"i", "abcdefghi"},
        {"Tab\there\x7F", "Tabhere\x7F"},
        {"C1\xC2\x85gone \xC2\xA0kept", "C1gone \xC2\xA0kept"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"Dots... ", "Dots"},
        {"...", "user7"},
        {"", "user7"},
        {"**", "user7"},
        {"con", "user7"},
        {"CoN.txt", "user7"},
        {"c*o*m1", "user7"},
        {"lpt9", "user7"},
        {"com10", "com10"},
        {"console", "console"},
        // The device name is looked for before the trailing dots and spaces go.
        {"nul ", "nul"},
        {"con.", "user7"},
        {long_name + "\xC3\xA9", long_name},
        {long_name + "z\xC3\xA9", long_name + "z"},
    };
    for (const name_case& c : cases) {
        EXPECT_EQ(enigma_door_name(c.stored, 7), c.door) << c.stored;
    }
}

}  // namespace
}  // namespace import
