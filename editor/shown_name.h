#pragma once

#include "shell/program.h"

namespace msgshow {

// Trims message_name, sets shown_name to it (or "Unnamed" when it is empty) and
// writes it after "NAME:" at row 1, column 7: 8 blanks in black on black, then
// the name in white on black.
void draw_shown_name(Program& program);

}  // namespace msgshow
