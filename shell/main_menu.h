#pragma once

#include <string_view>

#include "shell/program.h"

namespace msgshow {

inline constexpr int title_line_values = 2357;  // value 0 unused, then 588 segments of four
inline constexpr int button_image_values = 6801;

// Where each menu button's image starts in button_images, and its top-left corner.
inline constexpr int button_image_elements[4] = {1, 1700, 3400, 5100};

// Acts on state.shell.key_text: moves the highlight and returns, or makes a choice.
void handle_menu_key(Program& program);

// Releases the menu's tables and starts the highlighted choice.
[[noreturn]] void select_menu_choice(Program& program);

}  // namespace msgshow
