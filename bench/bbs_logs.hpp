// Synthetic BBS logs for the import's benchmarks: busy days of sessions as Synchronet, WWIV
// and Mystic write them, each session with its logon, the lines it writes besides its
// transfers, uploads and downloads, and (for Synchronet) message packets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

namespace bench {

struct day {
    int year, month, day;
};

inline constexpr std::array<const char*, 6> callers{"Mary Jones",  "Bob Smith",   "Carol Ng",
                                                    "Dave O'Neil", "Erin Castle", "Frank Z"};
inline constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline constexpr std::array<const char*, 7> weekdays{"Mon", "Tue", "Wed", "Thu",
                                                     "Fri", "Sat", "Sun"};

inline std::string two(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

// The session's start, spread over the day: minutes after midnight.
inline int start_of(std::size_t session, std::size_t sessions) {
    return static_cast<int>(session * 1439 / (sessions == 0 ? 1 : sessions)) % 1440;
}

// One day's Synchronet log of about `bytes`, MMDDYY.log.
inline std::string synchronet_day(day d, std::size_t bytes) {
    std::string log;
    log.reserve(bytes + 1024);
    const std::size_t sessions = bytes / 520 + 1;
    for (std::size_t session = 0; log.size() < bytes; ++session) {
        const int start = start_of(session, sessions);
        const int hour12 = start / 60 % 12 == 0 ? 12 : start / 60 % 12;
        const std::string node = std::to_string(session % 8 + 1);
        log += "@  " + two(hour12) + ":" + two(start % 60) + (start >= 720 ? "p" : "a") + "  " +
               weekdays[session % 7] + " " + months[d.month - 1] + " " + two(d.day) + " " +
               std::to_string(d.year) + "            Node   " + node + "\r\n";
        std::string caller = callers[session % callers.size()];
        caller.resize(25, ' ');
        log += "++ (000" + node + ")  " + caller + "  Logon 1234 - " + node + "\r\n";
        log += "N  Scanned 12 message areas\r\n";
        log += "D- downloaded QWK packet\r\n";
        log += "U+ uploaded BWAVE210.ZIP (346509 bytes) to Main Uploads\r\n";
        log += "D- downloaded SBBS320.ZIP (1203456 bytes) from Main Synchronet\r\n";
        log +=
            "D- downloaded A_long_file_name_of_a_kind_that_today's_callers_upload_2025.tar.gz "
            "(90210 bytes) from Main Linux\r\n";
        log += "U+ Uploaded REP packet\r\n";
        log += "D- downloaded OLDFORM.ZIP from Main Files\r\n";
        log += "-  Logoff after 12 minutes\r\n";
    }
    return log;
}

// One day's WWIV log of about `bytes`, YYMMDD.log.
inline std::string wwiv_day(day d, std::size_t bytes) {
    std::string log;
    log.reserve(bytes + 1024);
    const std::size_t sessions = bytes / 260 + 1;
    for (std::size_t session = 0; log.size() < bytes; ++session) {
        const int start = start_of(session, sessions);
        log += std::to_string(1000 + session) + ": " + callers[session % callers.size()] + " #5 " +
               two(start / 60) + ":" + two(start % 60) + ":" + two(session % 60) + " " +
               two(d.month) + "/" + two(d.day) + "/" + std::to_string(d.year) +
               "   Telnet - 1 (1)\r\n";
        log += "   + 'BWAVE210.ZIP' uploaded on Uploads (3450 cps)\r\n";
        log += "   Downloaded 'SBBS320.ZIP' (5200 cps).\r\n";
        log += "   Read 12 messages\r\n";
        log +=
            "   Downloaded 'A_long_file_name_of_a_kind_callers_upload_2025.tar.gz' (80 cps).\r\n";
    }
    return log;
}

// One day's lines of a Mystic node log, of about `bytes`.
inline std::string mystic_day(day d, std::size_t bytes, std::size_t node) {
    std::string log;
    log.reserve(bytes + 1024);
    const std::size_t sessions = bytes / 250 + 1;
    const std::string date =
        std::string(months[d.month - 1]) + " " + two(d.day) + " " + std::to_string(d.year) + " ";
    for (std::size_t session = 0; log.size() < bytes; ++session) {
        const int start = start_of(session, sessions);
        const std::string at = date + two(start / 60) + ":" + two(start % 60) + " ";
        log += at + callers[(session + node) % callers.size()] + " logged in\n";
        log += at + "Uploaded: BWAVE210.ZIP to Uploads\n";
        log += at + "Downloaded: SBBS320.ZIP\n";
        log += at + "Read 12 messages\n";
        log += at + "Downloaded: A_long_file_name_of_a_kind_callers_upload_2025.tar.gz\n";
    }
    return log;
}

// The day `n` days after 1 January 2020 (months of 28 days keep it simple and valid).
inline day day_number(std::size_t n) {
    const int year = 2020 + static_cast<int>(n / (12 * 28));
    const int month = static_cast<int>(n / 28 % 12) + 1;
    const int of_month = static_cast<int>(n % 28) + 1;
    return day{year, month, of_month};
}

}  // namespace bench
