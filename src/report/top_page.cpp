/*
 * Shows the two rankings and the caller's places, either as text written from top to bottom or as
 * a screen on which each item is put at its own position. Both pages pass names through
 * shown_name, share write_places and end with print_period. On the screen a colour is set before
 * the text or bar it applies to, and each list chooses its layout from its number of entries.
 */
#include "report/top_page.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <xferbar/platform/console.hpp>
#include <xferbar/platform/text_output.hpp>
#include <xferbar/screen/cp437.hpp>
#include <xferbar/screen/drawing.hpp>
#include <xferbar/screen/sequences.hpp>
#include "report/count_field.hpp"
#include "report/text_report.hpp"

namespace report {
namespace {

namespace cp437 = xferbar::screen::cp437;
using xferbar::dos::write;

// PC text attributes of the screen.
constexpr int white = 15;
constexpr int light_cyan = 11;
constexpr int light_grey = 7;
constexpr int green = 2;
constexpr int red = 4;

// The text page: a name takes this many columns before its count.
constexpr std::size_t text_name_width = 39;

// Only fills up, never cuts: a name longer than `width` is written whole and pushes its count to
// the right.
void write_padded(std::string_view text, std::size_t width) {
    write(text);
    for (std::size_t i = text.size(); i < width; ++i) {
        write(" ");
    }
}

// Right-aligns ranks in two columns, which is enough for the 99 callers that --top allows.
void write_rank(std::size_t rank) {
    if (rank < 10) {
        write(" ");
    }
    xferbar::dos::write_number(static_cast<std::int64_t>(rank));
}

void print_list(std::string_view title, const top_list& list) {
    write(title);
    write("\n");
    if (list.ranked.empty()) {
        write("  none\n");
    }
    for (std::size_t i = 0; i < list.ranked.size(); ++i) {
        write_rank(i + 1);
        write(". ");
        write_padded(shown_name(list.ranked[i].name), text_name_width);
        write(" ");
        xferbar::dos::write_number(list.ranked[i].count);
        write("\n");
    }
}

// "3 of 20", or "none" for a caller with no such transfer.
void write_place(const top_list& list) {
    if (!list.place) {
        write("none");
        return;
    }
    xferbar::dos::write_number(static_cast<std::int64_t>(*list.place));
    write(" of ");
    xferbar::dos::write_number(static_cast<std::int64_t>(list.callers));
}

void write_places(const top_lists& lists) {
    write("Your place: ");
    write_place(lists.downloads);
    write(" in downloads, ");
    write_place(lists.uploads);
    write(" in uploads");
}

// The screen: a frame for each list, its inner rows from the title's row down.
constexpr int frame_top = 2;
constexpr int frame_bottom = 22;
constexpr int title_row = frame_top + 1;
constexpr int first_entry_row = title_row + 1;
// 22 - 4 = 18 entries, in rows 4 to 21; row 22 belongs to the frame's lower edge.
constexpr int rows_per_column = frame_bottom - first_entry_row;
constexpr int frame_width = 39;
constexpr int inner_width = frame_width - 2;
constexpr int places_row = frame_bottom + 1;

// One column of a list: entries in a single column have a rank and a bar, those of a list
// in more columns the name and the count alone, the name cut to the room left.
constexpr int rank_columns = 3;
constexpr int bar_columns = 10;
constexpr int single_count_columns = 5;
constexpr int multi_count_columns = 4;
constexpr int min_counted_width = 16;

void label_at(int x, int y, std::string_view text) {
    xferbar::dos::gotoxy(x, y);
    write(text);
}

// Scales to the longest bar: with `most` 5, a count of 3 gives 3 * 10 / 5 = 6 columns. A count
// that rounds down to 0 still gets one column. `most` must not be 0, which holds because a ranking
// has no zero counts.
int bar_length(std::int64_t count, std::int64_t most) {
    const std::int64_t length = count * bar_columns / most;
    return static_cast<int>(std::max<std::int64_t>(length, 1));
}

void draw_single_entry(int x, int y, std::size_t rank, const ranked_caller& entry,
                       std::int64_t most, int bar_color) {
    // 37 - 3 - 10 - 5 - 2 = 17 columns for the name; the 2 are the blanks before and after the
    // bar. Changing one of these widths changes the room for the name, while the row stays within
    // the frame.
    const int name_columns = inner_width - rank_columns - bar_columns - single_count_columns - 2;
    xferbar::screen::set_color(light_cyan);
    xferbar::dos::gotoxy(x, y);
    write_rank(rank);
    xferbar::screen::set_color(light_grey);
    label_at(x + rank_columns, y, shown_name(entry.name).substr(0, name_columns));
    const int bar_x = x + rank_columns + name_columns + 1;
    xferbar::screen::set_color(bar_color);
    // The right edge is part of the rectangle, hence the - 1: a bar of length 1 starts and ends at
    // bar_x.
    xferbar::screen::draw_rectangle(bar_x, y, bar_x + bar_length(entry.count, most) - 1, y,
                                    cp437::full_block);
    xferbar::screen::set_color(white);
    label_at(bar_x + bar_columns + 1, y, count_field(entry.count, single_count_columns).text());
}

// In a column too narrow for a name beside its count the name stands alone: every ranked
// caller is named, the order tells the rank, and mode n has the counts.
void draw_multi_entry(int x, int y, int width, const ranked_caller& entry) {
    const bool with_count = width >= min_counted_width;
    // One column always stays blank before the next entry. At width 18 the name gets 18 - 1 - 5 =
    // 12 columns and the count follows one blank later; at width 12 there is no count and the name
    // gets 11.
    const int name_columns = width - 1 - (with_count ? multi_count_columns + 1 : 0);
    xferbar::screen::set_color(light_grey);
    label_at(x, y, shown_name(entry.name).substr(0, static_cast<std::size_t>(name_columns)));
    if (with_count) {
        xferbar::screen::set_color(white);
        label_at(x + name_columns + 1, y, count_field(entry.count, multi_count_columns).text());
    }
}

void draw_list(int left, std::string_view title, const top_list& list, int color) {
    xferbar::screen::set_color(light_cyan);
    xferbar::screen::drawbox(left, frame_top, left + frame_width - 1, frame_bottom,
                             xferbar::screen::doublebox);
    xferbar::screen::set_color(color);
    label_at(left + (frame_width - static_cast<int>(title.size())) / 2, title_row, title);
    const int entries = static_cast<int>(list.ranked.size());
    // Rounds up: 18 entries fit one column, 19 need two and 99 need six. The minimum of 1 keeps
    // the division below from dividing by zero for an empty list.
    const int columns = std::max((entries + rows_per_column - 1) / rows_per_column, 1);
    const int width = inner_width / columns;
    // The ranking is sorted, so its first entry has the highest count. An empty list has no front
    // to read.
    const std::int64_t most = entries > 0 ? list.ranked.front().count : 1;
    if (entries == 0) {
        xferbar::screen::set_color(light_grey);
        label_at(left + 2, first_entry_row, "none");
    }
    for (int i = 0; i < entries; ++i) {
        // Fills a column downwards before starting the next: the entry with i = 18 goes back to
        // the first entry row, one `width` to the right.
        const int x = left + 1 + (i / rows_per_column) * width;
        const int y = first_entry_row + i % rows_per_column;
        if (columns == 1) {
            draw_single_entry(x, y, static_cast<std::size_t>(i) + 1, list.ranked[i], most, color);
        } else {
            draw_multi_entry(x, y, width, list.ranked[i]);
        }
    }
}

}  // namespace

std::string shown_name(std::string_view name) {
    std::string shown(name);
    for (char& ch : shown) {
        // Without the cast, a platform with signed char would see the code page 437 letters from
        // 0x80 up as negative and turn them into "?" too. One byte replaces one byte, so column
        // widths still hold.
        if (static_cast<unsigned char>(ch) < 0x20) {
            ch = '?';
        }
    }
    return shown;
}

void print_top_text(const top_lists& lists, const activity& found) {
    print_list("Most Downloads", lists.downloads);
    write("\n");
    print_list("Most Uploads", lists.uploads);
    write("\n");
    write_places(lists);
    write("\n");
    print_period(found);
}

void draw_top_chart(const top_lists& lists, const activity& found) {
    xferbar::screen::set_color(white);
    label_at(35, 1, "Top Callers");
    draw_list(1, "Most Downloads", lists.downloads, red);
    // The frames take columns 1 to 39 and 41 to 79, with column 40 blank between them.
    draw_list(1 + frame_width + 1, "Most Uploads", lists.uploads, green);
    xferbar::screen::set_color(white);
    xferbar::dos::gotoxy(2, places_row);
    write_places(lists);
    // The period's text begins with a newline, which moves it from the places in row 23 to row 24.
    // Its final newline ends in row 25, so the 80x25 screen does not scroll.
    print_period(found);
}

}  // namespace report
