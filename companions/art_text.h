#pragma once

#include <string_view>

#include "services/drawing/geometry.h"
#include "services/drawing/screen.h"

namespace msgshow {

// Text drawn glyph by glyph from a pixel position, leaving the ground as it is,
// so that the art can place labels anywhere, not only in the text grid.
void draw_label(Screen& screen, int x, int y, std::string_view text, int colour);

// A label centred on x = centre_x (a pixel to the left when it cannot be exact).
void draw_centred_label(Screen& screen, int centre_x, int y, std::string_view text, int colour);

// A label centred in the area, across and down.
void draw_label_in(Screen& screen, Rect area, std::string_view text, int colour);

}  // namespace msgshow
