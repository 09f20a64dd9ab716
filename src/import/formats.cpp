#include "import/formats.hpp"

#include <array>
#include <cstddef>
#include <string>

#include "files_log/import_formats.hpp"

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

namespace name = files_log::import_format;
constexpr std::array<format, name::all.size()> formats{{
    {name::synchronet, &synchronet, "Synchronet's data/logs directory (every MMDDYY.log)"},
    {name::wwiv, &wwiv, "WWIV 5's gfiles directory (every YYMMDD.log)"},
    {name::mystic, &mystic, "Mystic's logs directory (every node*.log, in Mystic 1.10's form)"},
    {name::enigma, nullptr, "ENiGMA's db directory (system.sqlite3, user.sqlite3; read-only)"},
}};

// The help's column of names: two spaces before, the description at the fourteenth.
constexpr std::size_t name_column = 12;

}  // namespace

const format* format_named(std::string_view name) {
    for (const format& f : formats) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

std::string formats_help() {
    std::string lines;
    for (const format& f : formats) {
        lines += "  ";
        lines += f.name;
        lines.append(name_column - f.name.size(), ' ');
        lines += f.source;
        lines += '\n';
    }
    return lines;
}

}  // namespace import
