#pragma once

#include "shell/program.h"

namespace msgshow {

// "Do You Want To Save This Message First? (Y)es, (N)o, or (C)ancel. " at row 12, column 8.
void draw_save_first_prompt(Program& program);

// "(Y)es or (N)o" at the cursor.
void draw_yes_no_hint(Program& program);

}  // namespace msgshow
