#pragma once

#include <string_view>

#include "services/drawing/geometry.h"
#include "services/drawing/image.h"
#include "services/drawing/screen.h"

namespace msgshow {

// Opens the box both error screens use, across the middle of the graphics
// screen, framed in `frame_colour`; restoring the area gives the screen back.
SavedArea open_error_box(Screen& screen, int frame_colour);

// "Press <key><then>" from the cell: the key in white, the rest in light cyan.
void draw_press_prompt(Screen& screen, Cell cell, std::string_view key, std::string_view then);

}  // namespace msgshow
