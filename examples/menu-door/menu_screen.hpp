// What menu_door shows: who the caller is, their time, the menu with one item highlighted,
// and the line below the menu that says what was chosen.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace menu_door {

inline constexpr std::array<std::string_view, 4> items = {"Read the bulletins", "List new files",
                                                          "Play a game", "Page the sysop"};

class menu_screen {
  public:
    explicit menu_screen(std::string alias) : alias_(std::move(alias)) {}

    // The whole screen, with the time left (nothing: no limit).
    void draw(std::optional<std::chrono::seconds> time_left);
    void show_time(std::optional<std::chrono::seconds> time_left);

    void move_up();
    void move_down();
    // Shows "You chose: ITEM" below the menu.
    void choose();
    // The screen's last line, for the door's parting words.
    void say(std::string_view line);

  private:
    void draw_item(std::size_t index);
    void highlight(std::size_t index);

    std::string alias_;
    std::size_t highlighted_ = 0;
};

}  // namespace menu_door
