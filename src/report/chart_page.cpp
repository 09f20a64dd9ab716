#include "report/chart_page.hpp"

#include <cstdint>
#include <string_view>

#include <xferbar/platform/console.hpp>
#include <xferbar/platform/text_output.hpp>
#include <xferbar/screen/cp437.hpp>
#include <xferbar/screen/drawing.hpp>
#include <xferbar/screen/sequences.hpp>
#include "report/count_field.hpp"
#include "report/scale.hpp"
#include "report/text_report.hpp"

namespace report {
namespace {

namespace cp437 = xferbar::screen::cp437;

// PC text attributes of the page.
constexpr int white = 15;
constexpr int light_cyan = 11;
constexpr int light_grey = 7;
constexpr int green = 2;
constexpr int red = 4;

// The axis under the scale: its two ends, its run and the mark at its middle.
constexpr char axis_start = cp437::single_lower_left;
constexpr char axis_run = cp437::single_horizontal;
constexpr char axis_middle = cp437::single_bottom_tee;
constexpr char axis_end = cp437::single_lower_right;

// The titles, labels, the axis's marks and the arrow are placed with the console's gotoxy,
// which leaves a position outside the screen alone; the frame, the axis's run and the bars
// with the screen library's drawing.
void label_at(int x, int y, std::string_view text) {
    xferbar::dos::gotoxy(x, y);
    xferbar::dos::write(text);
}

void label_at(int x, int y, char ch) {
    label_at(x, y, std::string_view(&ch, 1));
}

// The label at column x, then the count in the columns up to `last_column`: a total too
// wide for its place would overwrite the next label or the frame.
void write_total_at(int x, int y, std::string_view label, std::int64_t count, int last_column) {
    label_at(x, y, label);
    const int first_column = x + static_cast<int>(label.size());
    xferbar::dos::write(
        count_field(count, static_cast<std::size_t>(last_column - first_column + 1)).text());
}

// The three totals under a bar from column tx to bx, each label in its colour; a blank
// column keeps each total apart from the next label.
void draw_totals(std::int64_t dwn, std::int64_t up, std::int64_t tot, int tx, int bx, int y) {
    const int downloads_x = tx + 26;
    const int uploads_x = tx + 53;
    const int frame_x = bx + 3;
    write_total_at(tx, y, "Total Transfers = ", tot, downloads_x - 2);
    xferbar::screen::set_color(red);
    write_total_at(downloads_x, y, "Total Downloads = ", dwn, uploads_x - 2);
    xferbar::screen::set_color(green);
    write_total_at(uploads_x, y, "Total Uploads = ", up, frame_x - 1);
}

void draw_scale(int tx, int ty, int bx) {
    const int mid = tx + (bx - tx) / 2;
    xferbar::screen::set_color(white);
    label_at(tx, ty - 2, "0%");
    label_at(mid - 1, ty - 2, "50%");
    label_at(bx - 1, ty - 2, "100%");
    label_at(tx, ty - 1, axis_start);
    xferbar::screen::hlin(tx + 1, bx - 1, ty - 1, axis_run);
    label_at(mid, ty - 1, axis_middle);
    label_at(bx, ty - 1, axis_end);
}

void draw_title(int y, std::string_view title) {
    xferbar::screen::set_color(white);
    label_at(31, y, title);
}

// One chart: a double frame three cells around the bar, a 0%/50%/100% scale with its
// axis above it, the bar from (tx, ty) to (bx, by) with downloads (dwn) in red on the left
// and uploads (up) in green on the right, an arrow under the split at calc_x and the three
// totals, tot the transfers.
void h_bar(std::int64_t dwn, std::int64_t up, std::int64_t tot, int tx, int ty, int bx, int by) {
    xferbar::screen::set_color(light_cyan);
    xferbar::screen::drawbox(tx - 3, ty - 3, bx + 3, by + 3, xferbar::screen::doublebox);

    const int calc_x = tot > 0 ? split_column(dwn, tot, tx, bx) : tx;
    draw_scale(tx, ty, bx);

    // With nothing to show the bar keeps the scale's white.
    if (tot > 0) {
        xferbar::screen::set_color(green);
    }
    xferbar::screen::draw_rectangle(tx, ty, bx, by, cp437::full_block);
    if (dwn > 0) {
        xferbar::screen::set_color(red);
        xferbar::screen::draw_rectangle(tx, ty, calc_x, by, cp437::full_block);
    }

    xferbar::screen::set_color(light_grey);
    label_at(calc_x, by + 1, cp437::up_arrow);

    draw_totals(dwn, up, tot, tx, bx, by + 2);
}

}  // namespace

void draw_chart_page(const activity& found) {
    draw_title(1, "Total File Activity");
    h_bar(found.downloaded, found.uploaded, found.total, 4, 5, 76, 5);
    draw_title(11, "Your File Activity");
    h_bar(found.user_downloaded, found.user_uploaded, found.user_total, 4, 15, 76, 15);
    xferbar::screen::cursor_down(2);
    print_period(found);
}

}  // namespace report
