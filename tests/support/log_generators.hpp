// The log generators that the scan's tests, the fuzzer's seeds and the benchmark share:
// typical lines of a BBS's log, random logs made of the bytes the scan treats specially,
// and logs and blocks built against a user name, which resemble it almost everywhere.
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

inline std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// The users and files of the typical log.
inline constexpr const char* users[20] = {
    "John Smith",   "Mary Jones",  "Bob Miller",    "Ted Nugent",  "Alice Cooper",
    "Dave Grohl",   "Ann Wilson",  "Rick Nielsen",  "Joan Jett",   "Tom Petty",
    "Neil Young",   "Kim Gordon",  "Lou Reed",      "Patti Smith", "Iggy Pop",
    "Debbie Harry", "Chris Stein", "Tina Weymouth", "David Byrne", "Jerry Harrison"};

inline constexpr const char* files[8] = {"PKZ204G.EXE", "QMODEM45.ZIP", "TELIX322.ZIP",
                                         "DOOM12.ZIP",  "WOLF3D14.ZIP", "ARJ241A.EXE",
                                         "LHA213.EXE",  "4DOS50.ZIP"};

// One ordinary line: date, time, user padded to 16, direction, file, size and rate.
inline std::string typical_line(std::mt19937& random, long index) {
    const int day = 1 + static_cast<int>(index / 1000 % 28);
    const bool upload = random() % 4 == 0;
    char line[128];
    std::snprintf(line, sizeof line, "9312%02d %02u:%02u:%02u %-16s %s %-12s %9u bytes %5u\r\n",
                  day, static_cast<unsigned>(random() % 24), static_cast<unsigned>(random() % 60),
                  static_cast<unsigned>(random() % 60), users[random() % 20],
                  upload ? "U/L" : "D/L", files[random() % 8],
                  static_cast<unsigned>(random() % 900000000 + 100000000),
                  static_cast<unsigned>(random() % 90000 + 10000));
    return line;
}

// Logs of random lines made of the bytes the scan treats specially.
inline std::string random_log(std::mt19937& random) {
    using namespace std::string_literals;
    static const std::string alphabet = "93070U/LBob \r\n\0\0xD"s;
    std::string log;
    const int lines = static_cast<int>(random() % 40);
    for (int i = 0; i < lines; ++i) {
        std::string line = random() % 2 ? "9307" + std::to_string(10 + random() % 20) + " " : "";
        const std::size_t length = random() % 4 == 0 ? random() % 300 : random() % 90;
        while (line.size() < length) {
            const unsigned pick = random() % 10;
            if (pick == 0) {
                line += "Bob";
            } else if (pick == 1) {
                line += "U/L";
            } else {
                line += alphabet[random() % alphabet.size()];
            }
        }
        if (random() % 200 == 0) {
            line += '\x1A';
        }
        line += random() % 3 == 0 ? "\n" : "\r\n";
        log += line;
    }
    if (random() % 3 == 0 && !log.empty()) {
        log.resize(random() % log.size());
    }
    return log;
}

// A name from a small alphabet, most often repeating a short period, and a log made of
// pieces of it: the name whole, cut short or with a byte changed, and its period repeated
// on and on, between line ends, NULs and markers.
struct built_case {
    std::string log;
    std::string name;
};

inline built_case built_against_the_log(std::mt19937& random) {
    using namespace std::string_literals;
    static const std::string alphabet = "aab\r";
    std::string unit;
    const std::size_t period = 1 + random() % 10;
    while (unit.size() < period) {
        unit += alphabet[random() % alphabet.size()];
    }
    const std::size_t length = 1 + random() % (random() % 4 == 0 ? 79 : 40);
    std::string name;
    while (name.size() < length) {
        name += unit[name.size() % period];
    }
    if (random() % 3 == 0) {
        name[random() % length] = alphabet[random() % alphabet.size()];
    }
    std::string log;
    const int parts = static_cast<int>(random() % 40);
    for (int i = 0; i < parts; ++i) {
        switch (random() % 8) {
            case 0:
                log += name;
                break;
            case 1:
                log += name.substr(random() % name.size());
                break;
            case 2: {
                std::string changed = name;
                changed[random() % changed.size()] = alphabet[random() % alphabet.size()];
                log += changed;
                break;
            }
            case 3:
                for (std::size_t n = random() % 40; n > 0; --n) {
                    log += unit;
                }
                break;
            case 4:
                log += random() % 2 ? "\r\n" : "\n";
                break;
            case 5:
                log += random() % 4 == 0 ? "\0"s : "U/L"s;
                break;
            default: {
                const char letter = name[random() % name.size()];
                log += std::string(random() % 100, letter);
                break;
            }
        }
    }
    return {log, name};
}

// A block made against `name`: the name, parts of it, its bytes repeated, the bytes the other
// rows mark, and now and then an end-of-file mark.
inline void fill_against(std::vector<char>& block, std::string_view name, std::mt19937& random) {
    using namespace std::string_literals;
    const std::string others = "U/L\n\r\0ab"s;
    std::size_t at = 0;
    while (at < block.size()) {
        std::string part;
        switch (random() % 6) {
            case 0:
                part = name;
                break;
            case 1:
                part = std::string(name.substr(random() % (name.size() + 1)));
                if (!part.empty()) {
                    part[random() % part.size()] = others[random() % others.size()];
                }
                break;
            case 2: {
                const char letter = name.empty() ? 'a' : name[random() % name.size()];
                part = std::string(random() % 90, letter);
                break;
            }
            case 3:
                part = others[random() % others.size()];
                break;
            case 4:
                part = static_cast<char>(random());
                break;
            default:
                part.assign(1, random() % 8 == 0 ? '\x1A' : 'a');
                break;
        }
        for (std::size_t i = 0; i < part.size() && at < block.size(); ++i) {
            block[at++] = part[i];
        }
    }
}

}  // namespace test_support
