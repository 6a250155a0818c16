#pragma once

#include "shell/program.h"

namespace msgshow {

// Draws the message in the document full screen, stroke by stroke; in a show it
// returns after the last slot, in a preview it repeats until a key.
void draw_message(Program& program);

}  // namespace msgshow
