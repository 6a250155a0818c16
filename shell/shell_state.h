#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/drawing/random_figures.h"

namespace msgshow {

// How fast the machine is for the menu's logo: a slow one draws each step
// without a wait, a fast one waits after each so the logo keeps its pace.
enum class SpeedClass { slow, fast };

// The main menu's buttons, from the top.
enum class MenuChoice { show_messages, change_message, create_message, exit };
inline constexpr int menu_buttons = 4;

// What the start-up, the main menu, the prompts and the password gate keep.
struct ShellState {
  // The configured show password: empty for none; a salted hash as the set-up
  // form writes it, or a password in the clear from an older configuration.
  std::string show_password;
  SpeedClass speed_class = SpeedClass::slow;
  std::vector<int16_t> title_lines;    // 2,357 values while the menu runs
  std::vector<int16_t> button_images;  // 6,801 values while the menu runs
  int title_x_offset = 0;
  int title_y_offset = 0;
  MenuChoice menu_choice = MenuChoice::show_messages;
  double idle_start_time = 0;  // on the monotonic clock
  std::string key_text;

  // Random figure values for the demonstration cells and the transitions.
  FigureValues figure;
};

}  // namespace msgshow
