#include "import/readers/enigma_names.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace import {
namespace {

// Characters a file's name may not hold on any system ENiGMA½ runs on.
constexpr std::string_view forbidden = "/?<>\\:*|\"";

// U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8.
constexpr unsigned char c1_lead = 0xC2;
constexpr unsigned char c1_first = 0x80;
constexpr unsigned char c1_last = 0x9F;

bool is_c1_control(std::string_view text, std::size_t at) {
    if (static_cast<unsigned char>(text[at]) != c1_lead || at + 1 >= text.size()) {
        return false;
    }
    const auto next = static_cast<unsigned char>(text[at + 1]);
    return next >= c1_first && next <= c1_last;
}

std::string without_forbidden_and_controls(std::string_view stored) {
    std::string name;
    for (std::size_t at = 0; at < stored.size(); ++at) {
        const auto c = static_cast<unsigned char>(stored[at]);
        if (is_c1_control(stored, at)) {
            ++at;
        } else if (c >= 0x20 && forbidden.find(stored[at]) == std::string_view::npos) {
            name += stored[at];
        }
    }
    return name;
}

std::string lower_ascii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// The device names of DOS and Windows, alone or before a dot: "con", "NUL.txt", "com1".
bool is_device_name(std::string_view name) {
    const std::string lower = lower_ascii(name.substr(0, name.find('.')));
    constexpr std::array<std::string_view, 4> devices{"con", "prn", "aux", "nul"};
    if (std::find(devices.begin(), devices.end(), lower) != devices.end()) {
        return true;
    }
    // COM and LPT with one digit after them.
    constexpr std::array<std::string_view, 2> numbered{"com", "lpt"};
    return std::any_of(numbered.begin(), numbered.end(), [&lower](std::string_view port) {
        return lower.size() == port.size() + 1 && lower.starts_with(port) &&
               std::isdigit(static_cast<unsigned char>(lower.back())) != 0;
    });
}

// The longest name a file may have, in bytes, cut before a character that would not fit.
std::string cut_to_fit(std::string name) {
    constexpr std::size_t longest = 255;
    if (name.size() <= longest) {
        return name;
    }
    std::size_t end = longest;
    constexpr unsigned char continuation_mask = 0xC0;
    constexpr unsigned char continuation = 0x80;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & continuation_mask) == continuation) {
        --end;
    }
    name.resize(end);
    return name;
}

}  // namespace

std::string enigma_door_name(std::string_view stored, std::int64_t id) {
    std::string name = without_forbidden_and_controls(stored);
    if (name.find_first_not_of('.') == std::string::npos || is_device_name(name)) {
        name.clear();
    }
    name.erase(name.find_last_not_of(". ") + 1);
    name = cut_to_fit(std::move(name));
    if (name.empty()) {
        return "user" + std::to_string(id);
    }
    return name;
}

}  // namespace import
