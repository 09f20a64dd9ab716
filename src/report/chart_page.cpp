#include "report/chart_page.hpp"

#include <string_view>

#include <xferbar/platform/console.hpp>
#include <xferbar/platform/text_output.hpp>
#include <xferbar/screen/drawing.hpp>
#include <xferbar/screen/sequences.hpp>
#include "report/count_field.hpp"
#include "report/scale.hpp"
#include "report/text_report.hpp"

namespace report {
namespace {

// PC text attributes of the page.
constexpr int white = 15;
constexpr int light_cyan = 11;
constexpr int light_grey = 7;
constexpr int green = 2;
constexpr int red = 4;

// Code page 437 characters of the page.
constexpr char full_block = '\xDB';
constexpr char axis_start = '\xC0';
constexpr char axis_run = '\xC4';
constexpr char axis_middle = '\xC1';
constexpr char axis_end = '\xD9';
constexpr char up_arrow = '\x18';

void write_at(int x, int y, std::string_view text) {
    xferbar::dos::gotoxy(x, y);
    xferbar::dos::write(text);
}

void write_at(int x, int y, char ch) {
    xferbar::dos::gotoxy(x, y);
    xferbar::dos::write_char(ch);
}

// The label at column x, then the count in the columns up to `last_column`: a total too
// wide for its place would overwrite the next label or the frame.
void write_total_at(int x, int y, std::string_view label, std::int64_t count, int last_column) {
    write_at(x, y, label);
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
    write_at(tx, ty - 2, "0%");
    write_at(mid - 1, ty - 2, "50%");
    write_at(bx - 1, ty - 2, "100%");
    write_at(tx, ty - 1, axis_start);
    xferbar::screen::hlin(tx + 1, bx - 1, ty - 1, axis_run);
    write_at(mid, ty - 1, axis_middle);
    write_at(bx, ty - 1, axis_end);
}

void draw_title(int y, std::string_view title) {
    xferbar::screen::set_color(white);
    write_at(31, y, title);
}

}  // namespace

void h_bar(std::int64_t dwn, std::int64_t up, std::int64_t tot, int tx, int ty, int bx, int by) {
    xferbar::screen::set_color(light_cyan);
    xferbar::screen::drawbox(tx - 3, ty - 3, bx + 3, by + 3, xferbar::screen::doublebox);

    const int calc_x = tot > 0 ? split_column(dwn, tot, tx, bx) : tx;
    draw_scale(tx, ty, bx);

    // With nothing to show the bar keeps the scale's white.
    if (tot > 0) {
        xferbar::screen::set_color(green);
    }
    xferbar::screen::draw_rectangle(tx, ty, bx, by, full_block);
    if (dwn > 0) {
        xferbar::screen::set_color(red);
        xferbar::screen::draw_rectangle(tx, ty, calc_x, by, full_block);
    }

    xferbar::screen::set_color(light_grey);
    write_at(calc_x, by + 1, up_arrow);

    draw_totals(dwn, up, tot, tx, bx, by + 2);
}

void draw_chart_page(const activity& found) {
    draw_title(1, "Total File Activity");
    h_bar(found.downloaded, found.uploaded, found.total, 4, 5, 76, 5);
    draw_title(11, "Your File Activity");
    h_bar(found.user_downloaded, found.user_uploaded, found.user_total, 4, 15, 76, 15);
    xferbar::screen::cursor_down(2);
    print_period(found);
}

}  // namespace report
