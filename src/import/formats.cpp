#include "import/formats.hpp"

#include <array>

#include "import/enigma_db.hpp"
#include "import/mystic_log.hpp"
#include "import/synchronet_log.hpp"
#include "import/wwiv_log.hpp"

namespace import {
namespace {

struct format {
    std::string_view name;
    reader read;
};

constexpr std::array<format, 4> formats{{
    {"synchronet", read_synchronet},
    {"wwiv", read_wwiv},
    {"mystic", read_mystic},
    {"enigma", read_enigma},
}};

}  // namespace

reader reader_for(std::string_view name) {
    for (const format& f : formats) {
        if (f.name == name) {
            return f.read;
        }
    }
    return nullptr;
}

}  // namespace import
