/*
 * Puts ANSI drawings and text with pipe colour codes on the output. A drawing is first cut down to
 * its visible part, then written as its own CP437 bytes or converted to UTF-8, as the output
 * encoding asks. Pipe text is split at its codes, each replaced by a complete colour sequence. No
 * colour is remembered between calls: write_pipe_text returns the attribute it ended with, for the
 * next call to start from.
 */
#include <xferbar/door/ansi_art.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <xferbar/platform/text_output.hpp>
#include "platform/cp437_utf8.hpp"

namespace xferbar::door {
namespace {

constexpr char end_of_file = '\x1A';

// The SAUCE record: 128 bytes at the end of the file, starting "SAUCE00"; its comment
// block, when it has one, is "COMNT" and 64 bytes a line just before it.
constexpr std::string_view sauce_id = "SAUCE00";
constexpr std::size_t sauce_size = 128;
constexpr std::string_view comment_id = "COMNT";
constexpr std::size_t comment_line_size = 64;
// Byte 104 of the record counts the comment block's lines.
constexpr std::size_t comment_count_at = 104;

constexpr int foreground_codes = 16;
constexpr int last_code = 23;
// Indexed by PC colour, where bit 0 is blue and bit 2 red; ANSI has these two the other way round,
// so PC 4 gives 1.
constexpr int pc_to_ansi[] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string_view without_sauce(std::string_view bytes) {
    if (bytes.size() < sauce_size ||
        bytes.substr(bytes.size() - sauce_size, sauce_id.size()) != sauce_id) {
        return bytes;
    }
    const std::size_t record = bytes.size() - sauce_size;
    // Through unsigned char, as a count above 127 would become a huge size where char is signed.
    const std::size_t lines = static_cast<unsigned char>(bytes[record + comment_count_at]);
    const std::size_t block = comment_id.size() + lines * comment_line_size;
    // Two comment lines make a block of 5 + 2 * 64 = 133 bytes. `record >= block` keeps the
    // subtraction from wrapping; without a matching COMNT only the record is cut off.
    if (lines > 0 && record >= block &&
        bytes.substr(record - block, comment_id.size()) == comment_id) {
        return bytes.substr(0, record - block);
    }
    return bytes.substr(0, record);
}

// The colour sequence of a PC text attribute, all of it at once so that no terminal keeps a
// brightness or a background from before.
std::string colour_sequence(int attribute) {
    std::string sequence = "\x1B[0;";
    if ((attribute & 0x08) != 0) {
        sequence += "1;";
    }
    sequence += '3';
    sequence += static_cast<char>('0' + pc_to_ansi[attribute & 0x07]);
    sequence += ";4";
    sequence += static_cast<char>('0' + pc_to_ansi[(attribute >> 4) & 0x07]);
    sequence += 'm';
    return sequence;
}

// The pipe code at the start of `text`, or -1.
int pipe_code_at(std::string_view text) {
    if (text.size() < 3 || text[0] != '|' || text[1] < '0' || text[1] > '9' || text[2] < '0' ||
        text[2] > '9') {
        return -1;
    }
    const int code = (text[1] - '0') * 10 + (text[2] - '0');
    return code <= last_code ? code : -1;
}

void write_text(std::string_view text, dos::encoding text_is) {
    if (text_is == dos::encoding::utf8) {
        dos::write_utf8(text);
    } else {
        dos::write(text);
    }
}

}  // namespace

// A Ctrl-Z decides alone; SAUCE is looked for only when there is none. The result points into
// `file_bytes`, which must outlive it.
std::string_view art_of(std::string_view file_bytes) {
    const std::size_t end = file_bytes.find(end_of_file);
    return end == std::string_view::npos ? without_sauce(file_bytes) : file_bytes.substr(0, end);
}

void show_ansi_art(std::string_view file_bytes) {
    const std::string_view art = art_of(file_bytes);
    if (dos::output_encoding() == dos::encoding::cp437) {
        dos::write_raw(art);
        return;
    }
    std::vector<char> utf8(art.size() * dos::max_utf8_bytes);
    dos::write_raw({utf8.data(), dos::cp437_to_utf8(art.data(), art.size(), utf8.data())});
}

bool show_ansi_file(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return false;
    }
    show_ansi_art(bytes);
    return true;
}

int write_pipe_text(std::string_view text, dos::encoding text_is, int attribute) {
    std::size_t plain_from = 0;
    for (std::size_t at = text.find('|'); at != std::string_view::npos; at = text.find('|', at)) {
        const int code = pipe_code_at(text.substr(at));
        if (code < 0) {
            // Not a code: `plain_from` stays, so the bar goes out with the text around it. In
            // "||12" the second bar still starts a code.
            ++at;
            continue;
        }
        write_text(text.substr(plain_from, at - plain_from), text_is);
        // Each kind of code replaces its own half: from 0x07, code 12 gives 0x0C, and code 17 then
        // gives 0x1C.
        attribute = code < foreground_codes ? (attribute & 0xF0) | code
                                            : (attribute & 0x0F) | ((code - foreground_codes) << 4);
        dos::write(colour_sequence(attribute));
        at += 3;
        plain_from = at;
    }
    write_text(text.substr(plain_from), text_is);
    return attribute;
}

}  // namespace xferbar::door
