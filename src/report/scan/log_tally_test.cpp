// The tally of dates and callers: its transfers are the door's own, for any bytes a log
// holds, read in any chunks; a period counts the pieces dated in it; the callers and the
// direction are read from each piece's fields.
#include "report/scan/log_tally.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "platform/text_reader.hpp"
#include "report/scan/log_scan.hpp"
#include "support/log_generators.hpp"
#include "support/memory_source.hpp"
#include "transfer_fields.hpp"

namespace {

using namespace std::string_literals;
using report::day_of;
using report::log_tally;
using report::tally_request;
using test_support::memory_source;

log_tally tally(const std::string& log, const tally_request& request, std::size_t chunk = 1 << 20) {
    memory_source source(log, chunk);
    return report::tally_log(source, request);
}

report::activity counts_only(report::activity found) {
    found.start_date = {};
    found.end_date = {};
    return found;
}

// Every transfer, the user's among them, as the piece-by-piece scan counts them, for
// random logs of NULs, CRs, Ctrl-Z, long lines and upload markers, whatever the chunks the
// log arrives in: a line, a piece or a CR LF may straddle any two of them.
TEST(LogTally, CountsEveryTransferAsTheDoorDoes) {
    std::mt19937 random(34);
    const std::string names[] = {"Bob", "", "Bob\n", "U/L", std::string(79, 'x'), "9307"};
    for (int round = 0; round < 3000; ++round) {
        std::string log = test_support::random_log(random);
        if (round % 10 == 0) {
            log += std::string(200 + random() % 300, 'y');  // a line longer than a block's end
        }
        const std::string& name = names[round % std::size(names)];
        memory_source whole(log);
        const report::activity want = counts_only(report::scan_by_pieces(whole, name));
        const std::size_t chunk = 1 + random() % 100;
        for (const bool callers : {false, true}) {
            tally_request request{name, std::nullopt, true, callers};
            ASSERT_EQ(tally(log, request, chunk).counted, want)
                << "round " << round << ", chunk " << chunk << ", name \"" << name << "\"";
        }
    }
}

// The callers of a random log's pieces, read piece by piece through the text reader with
// the fields read from each, against the walk's.
TEST(LogTally, FindsEachPiecesCallerAsThePieceReaderGivesIt) {
    std::mt19937 random(33);
    const std::string callers[] = {"Bob", "Mary Jones", "Bo", "A Very Long Caller Name Indeed"};
    for (int round = 0; round < 500; ++round) {
        std::string log;
        for (int line = static_cast<int>(random() % 60); line > 0; --line) {
            log += "9312" + std::to_string(10 + random() % 20) + (random() % 2 ? " 01:02 " : " ") +
                   callers[random() % std::size(callers)] + std::string(random() % 4, ' ') +
                   (random() % 4 == 0 ? " U/L " : " D/L ") + std::string(random() % 90, 'F') +
                   (random() % 5 == 0 ? "U/L"s : ""s) + (random() % 2 ? "\r\n" : "\n");
        }
        std::map<std::string, std::pair<std::int64_t, std::int64_t>> want;
        memory_source source(log);
        xferbar::dos::text_reader reader(source);
        std::array<char, report::piece_size + 1> piece{};
        while (reader.read_piece(piece.data(), report::piece_size)) {
            const std::size_t size = std::char_traits<char>::length(piece.data());
            const std::size_t body = size > 0 && piece[size - 1] == '\n' ? size - 1 : size;
            const report::transfer_fields fields = report::read_transfer(
                piece.data(), body, report::slash_bits::of(piece.data(), body));
            const std::string name(report::trimmed_caller(fields.caller_field));
            if (!name.empty()) {
                ++(fields.upload ? want[name].second : want[name].first);
            }
        }
        const log_tally found = tally(log, {"Bob", std::nullopt, true, true}, 1 + random() % 200);
        std::map<std::string, std::pair<std::int64_t, std::int64_t>> got;
        for (const report::caller_count& c : found.callers) {
            ASSERT_TRUE(got.emplace(c.name, std::make_pair(c.downloads, c.uploads)).second)
                << "a caller counted twice: " << c.name;
        }
        ASSERT_EQ(got, want) << "round " << round;
    }
}

struct field_case {
    const char* name;
    std::string piece;  // what the searches see, without the newline
    std::string caller;
    bool upload;
};

TEST(TransferFields, ReadTheCallerAndTheDirection) {
    const field_case cases[] = {
        {"the import's line", "931201 01:04 Mary Jones U/L BWAVE210.ZIP", "Mary Jones", true},
        {"seconds and padding", "931201 16:13:02 Bob Miller           D/L PKZ.EXE", "Bob Miller",
         false},
        {"no time", "931201 Bob D/L a.zip", "Bob", false},
        {"no file", "931201 Bob U/L", "Bob", true},
        {"a name of digits", "931201 2001 D/L x", "2001", false},
        {"digits without a colon are the name's", "931201 12 34 D/L x", "12 34", false},
        {"U/L in a download's file", "931201 Bob D/L GU/LP.ZIP", "Bob", true},
        {"D/L inside a word is no direction", "931201 Ann XD/L D/L y", "Ann XD/L", false},
        {"no direction word", "931201 Bob downloaded a file", "", false},
        {"the direction where the name would be", "931201 U/L x", "", true},
        {"spaces alone", "931201     D/L x", "", false},
        {"no space after the date", "931201Bob D/L x", "", false},
        {"a line too short for a date", "9312", "", false},
        {"u/l in lower case", "931201 Bob u/l x", "", false},
        {"code page 437 bytes",
         "931201 J\x94"
         "rg \x81"
         "ber D/L x",
         "J\x94"
         "rg \x81"
         "ber",
         false},
    };
    for (const field_case& c : cases) {
        const report::transfer_fields found = report::read_transfer(
            c.piece.data(), c.piece.size(), report::slash_bits::of(c.piece.data(), c.piece.size()));
        EXPECT_EQ(report::trimmed_caller(found.caller_field), c.caller) << c.name;
        EXPECT_EQ(found.upload, c.upload) << c.name;
    }
}

TEST(LogTally, CountsOnlyThePiecesDatedInThePeriod) {
    const std::string log =
        "931130 Bob D/L a\r\n"  // before
        "931201 Bob U/L b\r\n"  // first day
        "931215 Ann D/L c\r\n"
        "9312xx Bob D/L no date\r\n"
        "931232 Bob D/L no such day\r\n"
        "931231 Bob D/L d\r\n"  // last day
        "940101 Ann U/L e\r\n"  // after
        "\r\n"                  // an empty line: no date
        "931210 Bob D/L " +
        std::string(70, 'f') + "\r\n";  // two pieces, the first dated
    const tally_request request{
        "Bob", report::day_range{day_of({1993, 12, 1}), day_of({1993, 12, 31})}, true, true};
    const log_tally found = tally(log, request);
    EXPECT_EQ(found.counted.total, 4);
    EXPECT_EQ(found.counted.uploaded, 1);
    EXPECT_EQ(found.counted.user_total, 3);
    EXPECT_EQ(found.counted.user_uploaded, 1);
    ASSERT_TRUE(found.span);
    EXPECT_EQ(found.span->first, day_of({1993, 12, 1}));
    EXPECT_EQ(found.span->last, day_of({1993, 12, 31}));
    std::vector<report::caller_count> callers = found.callers;
    std::sort(callers.begin(), callers.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    EXPECT_EQ(callers, (std::vector<report::caller_count>{{"Ann", 1, 0}, {"Bob", 2, 1}}));

    const log_tally none = tally(
        log, {"Bob", report::day_range{day_of({2001, 1, 1}), day_of({2001, 1, 1})}, true, true});
    EXPECT_EQ(none.counted.total, 0);
    EXPECT_FALSE(none.span);
}

// Without a period the span is the first and the last readable day, in any order of lines.
TEST(LogTally, SpansTheReadableDaysOfEveryTransfer) {
    const log_tally found =
        tally("931215 a\n680101 b\nxx\n690101 c\n931301 d\n", {"", std::nullopt, true, false});
    EXPECT_EQ(found.counted.total, 5);
    ASSERT_TRUE(found.span);
    EXPECT_EQ(found.span->first, day_of({1969, 1, 1}));
    EXPECT_EQ(found.span->last, day_of({2068, 1, 1}));
}

struct day_case {
    std::string places;
    std::optional<report::civil_day> day;
};

// The two-digit year's window and the calendar: 69 to 99 are the 1900s, 00 to 68 the 2000s.
TEST(LogDay, ReadsYYMMDDAsACalendarDay) {
    const day_case cases[] = {
        {"931201", report::civil_day{1993, 12, 1}},
        {"690101", report::civil_day{1969, 1, 1}},
        {"681231", report::civil_day{2068, 12, 31}},
        {"000229", report::civil_day{2000, 2, 29}},
        {"960229", report::civil_day{1996, 2, 29}},
        {"970229", std::nullopt},
        {"930001", std::nullopt},
        {"931300", std::nullopt},
        {"930431", std::nullopt},
        {"93 201", std::nullopt},
        {"93120", std::nullopt},
        {"9312\0"s + "1", std::nullopt},
        {"93120\r", std::nullopt},
    };
    for (const day_case& c : cases) {
        const std::optional<report::day_number> day =
            report::piece_day(c.places.data(), c.places.size());
        ASSERT_EQ(day.has_value(), c.day.has_value()) << c.places;
        if (day) {
            const report::civil_day back = report::civil_of(*day);
            EXPECT_EQ(back.year, c.day->year) << c.places;
            EXPECT_EQ(back.month, c.day->month) << c.places;
            EXPECT_EQ(back.day, c.day->day) << c.places;
            EXPECT_EQ(*day, day_of(*c.day)) << c.places;
        }
    }
    EXPECT_EQ(day_of({1970, 1, 1}), 0);
    EXPECT_EQ(day_of({2000, 3, 1}) - day_of({2000, 2, 28}), 2);
}

}  // namespace
