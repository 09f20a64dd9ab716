/*
 * Turns the import's state into lines of text and back, and yields a state only when the text is
 * whole and fits the present run. Writing ends with a check over all the text before it. Reading
 * proves that check first, then gives the lines one by one to a parser that refuses a kind of line
 * it does not know. Loading from disk also compares format, release and log identity with the
 * caller's. A refusal gives an empty optional, not half a state, so the writing and parsing of a
 * line must change together.
 */
#include "import/source_state.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>

#include "import/file_access.hpp"
#include "import/source_files.hpp"
#include "import/text_fields.hpp"

namespace import {
namespace {

// Parsing compares this line whole, number included, so text that opens with another number is
// refused.
constexpr std::string_view first_line = "xferbar-import state 2";

// Names may hold any byte: spaces, control characters and % are written as %HH.
std::string escaped(std::string_view text) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte such as 0xE9 would be negative without this cast: it would
        // pass the test for control characters and give a wrong index into hex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == '%' || byte == 0x7F) {
            out += '%';
            out += hex[byte >> 4U];
            out += hex[byte & 0xFU];
        } else {
            out += c;
        }
    }
    return out;
}

// Gives -1 for anything but the digits escaped writes, so lower case is refused too.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: in "a%4" the % is at 1 and 1 + 2 reaches the size 3, so the
        // name is refused, while "a%41" passes and gives "aA".
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = hex_digit(text[i + 1]);
        const int low = hex_digit(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

template <typename Number>
bool number_of(std::string_view word, Number& value) {
    const char* end = word.data() + word.size();
    const auto [at, error] = std::from_chars(word.data(), end, value);
    // The whole word must be the number: "12x" stops before the end, and a value too large for the
    // type or a minus sign for an unsigned one gives an error.
    return error == std::errc() && at == end && !word.empty();
}

// Each number brings its own leading space, so this can follow "log" or a file's name directly.
void put_identity(std::string& out, const file_identity& id) {
    out += ' ' + std::to_string(id.device) + ' ' + std::to_string(id.inode) + ' ' +
           std::to_string(id.size) + ' ' + std::to_string(id.written_ns);
}

bool take_identity(std::string_view& rest, file_identity& id) {
    // The && runs left to right and each next_word moves rest on, so this order must stay that of
    // put_identity.
    return number_of(next_word(rest), id.device) && number_of(next_word(rest), id.inode) &&
           number_of(next_word(rest), id.size) && number_of(next_word(rest), id.written_ns);
}

bool take_file(std::string_view rest, source_state& state) {
    file_mark mark;
    const auto name = unescaped(next_word(rest));
    if (!name || !take_identity(rest, mark.seen) || !number_of(next_word(rest), mark.read_to) ||
        !number_of(next_word(rest), mark.resume_from) ||
        !number_of(next_word(rest), mark.head_check) ||
        !number_of(next_word(rest), mark.tail_check) ||
        !number_of(next_word(rest), mark.key_before_resume) || !rest.empty()) {
        return false;
    }
    mark.name = *name;
    // Added only once every field has been read, so a refused line leaves no mark behind.
    state.files.push_back(std::move(mark));
    return true;
}

bool take_line(std::string_view line, source_state& state) {
    std::string_view rest = line;
    const std::string_view kind = next_word(rest);
    // Format and release are written unescaped, so each must be a single word: anything left after
    // it refuses the line.
    if (kind == "format") {
        state.format = std::string(next_word(rest));
        return rest.empty();
    }
    if (kind == "release") {
        state.release = std::string(next_word(rest));
        return rest.empty();
    }
    if (kind == "log") {
        if (rest == "none") {
            // state.log is left empty, which load_state matches only with a caller that has no log
            // either.
            return true;
        }
        file_identity id;
        if (!take_identity(rest, id) || !rest.empty()) {
            return false;
        }
        state.log = id;
        return true;
    }
    if (kind == "caller") {
        const auto name = unescaped(next_word(rest));
        if (!name || !rest.empty()) {
            return false;
        }
        state.callers.push_back(*name);
        return true;
    }
    if (kind == "file") {
        return take_file(rest, state);
    }
    if (kind == "rows") {
        row_mark mark;
        if (!number_of(next_word(rest), mark.id) || !number_of(next_word(rest), mark.check) ||
            !rest.empty()) {
            return false;
        }
        state.rows = mark;
        return true;
    }
    return false;
}

}  // namespace

// Because the result can be passed back in, checking "ab" and then "cd" from there equals checking
// "abcd" at once. The cast keeps bytes above 0x7F from spreading sign bits over the check.
std::uint64_t check_of(std::string_view bytes, std::uint64_t check) {
    constexpr std::uint64_t prime = 0x100000001b3ULL;
    for (const char c : bytes) {
        check ^= static_cast<unsigned char>(c);
        check *= prime;
    }
    return check;
}

// For "logs/xfer.log" this is "logs/.xfer.log.import-state".
std::filesystem::path state_path(const std::filesystem::path& log) {
    std::string name = ".";
    name += log.filename().string();
    name += ".import-state";
    return log.parent_path() / name;
}

std::string state_text(const source_state& state) {
    std::string out(first_line);
    out += "\nformat " + state.format + "\nrelease " + state.release + "\nlog";
    if (state.log) {
        put_identity(out, *state.log);
    } else {
        out += " none";
    }
    out += '\n';
    for (const file_mark& f : state.files) {
        out += "file " + escaped(f.name);
        put_identity(out, f.seen);
        out += ' ' + std::to_string(f.read_to) + ' ' + std::to_string(f.resume_from) + ' ' +
               std::to_string(f.head_check) + ' ' + std::to_string(f.tail_check) + ' ' +
               std::to_string(f.key_before_resume) + '\n';
    }
    if (state.rows) {
        out += "rows " + std::to_string(state.rows->id) + ' ' + std::to_string(state.rows->check) +
               '\n';
    }
    for (const std::string& caller : state.callers) {
        out += "caller " + escaped(caller) + '\n';
    }
    // The last line checks all before it, so that a damaged file is known as such.
    out += "check " + std::to_string(check_of(out)) + '\n';
    return out;
}

std::optional<source_state> parse_state(std::string_view text) {
    constexpr std::string_view check_word = "check ";
    // Searched from the end, since a file named "check" puts the same word inside an earlier line.
    // The match must start a line, and the final newline is tested before the length below is
    // worked out, so that subtraction cannot wrap.
    const std::size_t last = text.rfind(check_word);
    std::uint64_t check = 0;
    if (last == std::string_view::npos || (last > 0 && text[last - 1] != '\n') ||
        !text.ends_with('\n') ||
        !number_of(
            text.substr(last + check_word.size(), text.size() - 1 - last - check_word.size()),
            check) ||
        check != check_of(text.substr(0, last))) {
        return std::nullopt;
    }
    source_state state;
    bool first = true;
    bool damaged = false;
    // The callback cannot stop the walk, so after a bad line the rest are passed over.
    for_each_line(text.substr(0, last), [&](std::string_view line) {
        if (first) {
            damaged = line != first_line;
            first = false;
        } else if (!damaged) {
            damaged = !take_line(line, state);
        }
    });
    // If first is still set there was no line at all, as when the text holds nothing but a fitting
    // check line.
    if (damaged || first) {
        return std::nullopt;
    }
    return state;
}

std::optional<source_state> load_state(const std::filesystem::path& file, std::string_view format,
                                       std::string_view release,
                                       const std::optional<file_identity>& log) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; S_ISREG then
    // turns it away.
    const descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    // A state is a line for each log file and caller: one far larger is no state of ours,
    // and is not read into memory.
    constexpr off_t largest_state = off_t{16} << 20U;
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > largest_state) {
        return std::nullopt;
    }
    std::string text;
    if (read_to_end(fd.get(), text) != 0) {
        return std::nullopt;
    }
    auto state = parse_state(text);
    if (!state || state->format != format || state->release != release || state->log != log) {
        return std::nullopt;
    }
    return state;
}

}  // namespace import
