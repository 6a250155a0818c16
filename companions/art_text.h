#pragma once

#include <string_view>

#include "services/screen.h"

namespace msgshow {

// Text drawn glyph by glyph from a pixel position, leaving the ground as it is,
// so that the art can place labels anywhere, not only in the text grid.
void draw_label(Screen& screen, int x, int y, std::string_view text, int colour);

}  // namespace msgshow
