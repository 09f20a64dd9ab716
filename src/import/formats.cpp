#include "import/formats.hpp"

#include <array>

#include "import/readers/mystic_log.hpp"
#include "import/readers/synchronet_log.hpp"
#include "import/readers/wwiv_log.hpp"

namespace import {
namespace {

// Synchronet opens a session with its time line ("@  01:04a ..."), the logon line after it;
// WWIV and Mystic with the logon line, where their readers note the caller.
constexpr text_logs synchronet{is_daily_log_name, date_of_mmddyy, synchronet_day_reader, "@ "};
constexpr text_logs wwiv{is_daily_log_name, date_of_yymmdd, wwiv_day_reader, ""};
constexpr text_logs mystic{is_node_log_name, nullptr, mystic_node_reader, ""};

constexpr std::array<format, 4> formats{{
    {"synchronet", &synchronet},
    {"wwiv", &wwiv},
    {"mystic", &mystic},
    {"enigma", nullptr},
}};

}  // namespace

const format* format_named(std::string_view name) {
    for (const format& f : formats) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

}  // namespace import
