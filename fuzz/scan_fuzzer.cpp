// Compares the block scan with every kernel, and the counts of the walk for periods and the
// top lists, against the piece-by-piece scan on arbitrary logs, user names and read sizes.
// The input's first byte gives the name's length, the second the read size; the name
// follows, and the rest is the log.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "report/scan/log_scan.hpp"
#include "report/scan/log_tally.hpp"
#include "report/scan/scan_choices.hpp"
#include "support/memory_source.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t name_size = std::min<std::size_t>(data[0] % 84, size - 2);
    const std::size_t read_size = data[1] % 2 == 0 ? report::log_read_size : 1 + data[1];
    const std::string_view user = input.substr(2, name_size);
    const std::string_view log = input.substr(2 + name_size);

    test_support::memory_source pieces(log);
    const report::activity want = report::scan_by_pieces(pieces, user);
    for (const std::string_view kernel : report::kernel_names()) {
        test_support::memory_source blocks(log, 1 + data[1] / 2);
        const std::optional<report::activity> got =
            report::scan_log_with(blocks, user, kernel, read_size);
        if (got && *got != want) {
            std::abort();
        }
    }
    test_support::memory_source walked(log, 1 + data[1] / 2);
    report::activity counted =
        report::tally_log(walked, {user, std::nullopt, true, data[1] % 3 == 0}).counted;
    counted.start_date = want.start_date;
    counted.end_date = want.end_date;
    if (counted != want) {
        std::abort();
    }
    return 0;
}
