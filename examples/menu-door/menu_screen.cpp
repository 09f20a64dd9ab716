/*
 * Paints the menu at fixed rows of the caller's screen, then repaints just the rows that a later
 * call changes. draw must come first, since it alone clears the screen and lays out every item.
 * Moving changes highlighted_, which choose reads to name the item.
 */
#include "menu_screen.hpp"

#include <xferbar/screen.hpp>

namespace menu_door {
namespace {

namespace screen = xferbar::screen;

constexpr int title_row = 1;
constexpr int time_row = 2;
constexpr int first_item_row = 4;
// The four items fill rows 4 to 7, so the choice appears on row 8 and the help on row 10.
constexpr int chosen_row = first_item_row + static_cast<int>(items.size());
constexpr int help_row = chosen_row + 2;
constexpr int item_column = 3;
constexpr int item_width = 24;

// PC text attributes: white on black, black on light grey for the highlight, light cyan.
constexpr int plain = 0x07;
constexpr int highlighted = 0x70;
constexpr int bright = 0x0B;

void write_line(int row, int attribute, std::string_view text) {
    screen::set_attr(attribute);
    screen::write_at(1, row, text);
    // Clears what a longer earlier text left, as when 10 minutes becomes 9.
    screen::erase_to_end_of_line();
}

}  // namespace

void menu_screen::draw(std::optional<std::chrono::seconds> time_left) {
    screen::set_attr(plain);
    screen::clear_screen();
    write_line(title_row, bright, "Menu door for " + alias_);
    show_time(time_left);
    for (std::size_t i = 0; i < items.size(); ++i) {
        draw_item(i);
    }
    write_line(help_row, plain, "Up and Down move, Enter chooses, q or ESC leaves.");
}

void menu_screen::show_time(std::optional<std::chrono::seconds> time_left) {
    if (!time_left) {
        write_line(time_row, plain, "Time left: no limit");
        return;
    }
    // The cast drops part minutes: 119 seconds show as 1.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(*time_left).count();
    write_line(time_row, plain, "Time left: " + std::to_string(minutes) + " minutes");
}

void menu_screen::draw_item(std::size_t index) {
    std::string text(items[index]);
    text.resize(item_width, ' ');
    screen::set_attr(index == highlighted_ ? highlighted : plain);
    screen::write_at(item_column, first_item_row + static_cast<int>(index), " " + text);
}

void menu_screen::highlight(std::size_t index) {
    const std::size_t before = highlighted_;
    // This must change before either draw, because draw_item compares its index with highlighted_
    // to pick the colours.
    highlighted_ = index;
    draw_item(before);
    draw_item(highlighted_);
}

void menu_screen::move_up() {
    // Zero is tested first because subtracting one from an unsigned zero would wrap to a huge
    // index.
    highlight(highlighted_ == 0 ? items.size() - 1 : highlighted_ - 1);
}

void menu_screen::move_down() {
    highlight((highlighted_ + 1) % items.size());
}

void menu_screen::choose() {
    write_line(chosen_row, bright, "You chose: " + std::string(items[highlighted_]));
}

void menu_screen::say(std::string_view line) {
    write_line(help_row + 1, plain, line);
    screen::write_at(1, help_row + 2, "");
}

}  // namespace menu_door
