#pragma once

#include "shell/program.h"

namespace msgshow {

// Fills the whole graphics screen with colour 0; cursor and colours unchanged.
void clear_screen(Program& program);

// "Do You Want To Save This Message First? (Y)es, (N)o, or (C)ancel. " at row 12, column 8.
void draw_save_first_prompt(Program& program);

// "(Y)es or (N)o" at the cursor.
void draw_yes_no_hint(Program& program);

// Random figure values for a demonstration cell, and for the whole screen.
void random_cell_figure(Program& program);
void random_screen_figure(Program& program);

}  // namespace msgshow
