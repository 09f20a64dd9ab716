/*
 * Counts, cuts, pads and wraps text by characters instead of bytes, for code page 437 and UTF-8
 * alike. The functions step through the text by first_size, so a cut falls between characters and
 * not inside one. wrap_text splits at newlines and leaves each line to wrap_line.
 */
#include <xferbar/door/text_fit.hpp>

#include <algorithm>

#include "platform/cp437_utf8.hpp"
#include "platform/utf8.hpp"

namespace xferbar::door {
namespace {

// The size of the character at the start of `text`, which is not empty.
std::size_t first_size(std::string_view text, dos::encoding text_is) {
    return text_is == dos::encoding::utf8 ? dos::first_utf8_char(text).size : 1;
}

// How many bytes the first `width` characters of `text` take.
std::size_t bytes_of(std::string_view text, std::size_t width, dos::encoding text_is) {
    std::size_t at = 0;
    // Stops at the end of the text too, so a width beyond it gives the whole size.
    for (std::size_t taken = 0; taken < width && at < text.size(); ++taken) {
        at += first_size(text.substr(at), text_is);
    }
    return at;
}

// Breaks one line of text without '\n' into `lines`.
void wrap_line(std::string_view line, std::size_t width, dos::encoding text_is,
               std::vector<std::string>& lines) {
    while (!line.empty()) {
        if (character_count(line, text_is) <= width) {
            lines.emplace_back(line);
            return;
        }
        // One character more than fits, so that a space right after a full line counts: "the quick
        // brown fox" at width 9 breaks at the space at index 9.
        const std::size_t fits = bytes_of(line, width + 1, text_is);
        // The last space within the first width + 1 characters: what comes before it fits.
        const std::size_t space = line.substr(0, fits).rfind(' ');
        // A break at a space in first place would give an empty line, so such a line is cut at the
        // width like a long word.
        if (space == std::string_view::npos || space == 0) {
            const std::size_t piece = bytes_of(line, width, text_is);
            lines.emplace_back(line.substr(0, piece));
            line.remove_prefix(piece);
        } else {
            lines.emplace_back(line.substr(0, space));
            // The space at the break goes into neither line.
            line.remove_prefix(space + 1);
        }
    }
}

}  // namespace

std::size_t character_count(std::string_view text, dos::encoding text_is) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += first_size(text.substr(at), text_is)) {
        ++count;
    }
    return count;
}

std::string cut_text(std::string_view text, std::size_t width, dos::encoding text_is) {
    return std::string(text.substr(0, bytes_of(text, width, text_is)));
}

std::string pad_text(std::string_view text, std::size_t width, dos::encoding text_is) {
    std::string fitted = cut_text(text, width, text_is);
    // The text was cut to `width` first, so this unsigned subtraction cannot wrap.
    fitted.append(width - character_count(fitted, text_is), ' ');
    return fitted;
}

std::vector<std::string> wrap_text(std::string_view text, std::size_t width,
                                   dos::encoding text_is) {
    // With a width of 0 wrap_line would take pieces of no bytes and never end.
    width = std::max<std::size_t>(width, 1);
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        if (line.empty()) {
            // wrap_line adds nothing for an empty line, so a blank one is added here.
            lines.emplace_back();
        }
        wrap_line(line, width, text_is, lines);
        // Without a newline `end` is the size already, and the min keeps the step inside the text.
        // "one\n" gives one line, with no blank after it.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::string to_utf8(std::string_view text, dos::encoding text_is) {
    if (text_is == dos::encoding::utf8) {
        return std::string(text);
    }
    // Room for the longest result, cut afterwards to the bytes written.
    std::string utf8(text.size() * dos::max_utf8_bytes, '\0');
    utf8.resize(dos::cp437_to_utf8(text.data(), text.size(), utf8.data()));
    return utf8;
}

}  // namespace xferbar::door
