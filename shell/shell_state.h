#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/drawing/random_figures.h"

namespace msgshow {

// What the start-up, the main menu, the prompts and the password gate keep.
struct ShellState {
  // The configured show password: empty for none; a salted hash as the set-up
  // form writes it, or a password in the clear from an older configuration.
  std::string show_password;
  int speed_class = 0;
  std::vector<int16_t> title_lines;    // 2,357 values while the menu runs
  std::vector<int16_t> button_images;  // 6,801 values while the menu runs
  int title_x_offset = 0;
  int title_y_offset = 0;
  int menu_choice = 0;
  double idle_start_time = 0;  // on the monotonic clock
  std::string key_text;

  // Random figure values for the demonstration cells and the transitions.
  FigureValues figure;
};

}  // namespace msgshow
