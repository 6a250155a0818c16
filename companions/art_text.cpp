/*
 * Plots the set bits of each character's glyph straight into the screen; both centring functions
 * only work out a start position and pass it on, ending in draw_label.
 */
#include "companions/art_text.h"

#include "services/drawing/drawing.h"
#include "services/drawing/glyphs.h"

namespace msgshow {

void draw_label(Screen& screen, int x, int y, std::string_view text, int colour) {
  // Unsigned, so codes from 0x80 up do not become negative indexes.
  for (unsigned char c : text) {
    const auto& glyph = cp437_glyphs[c];
    for (int row = 0; row < cell_height; ++row) {
      for (int bit = 0; bit < cell_width; ++bit) {
        if (glyph[row] & (0x80 >> bit)) plot_pixel(screen, x + bit, y + row, colour);
      }
    }
    x += cell_width;
  }
}

void draw_centred_label(Screen& screen, int centre_x, int y, std::string_view text, int colour) {
  const int width = static_cast<int>(text.size()) * cell_width;
  draw_label(screen, centre_x - width / 2, y, text, colour);
}

void draw_label_in(Screen& screen, Rect area, std::string_view text, int colour) {
  const int height = area.y2 - area.y1 + 1;
  // The + 1 counts both edge pixels: x1 471 and x2 549 give centre 510.
  draw_centred_label(screen, (area.x1 + area.x2 + 1) / 2, area.y1 + (height - cell_height) / 2,
                     text, colour);
}

}  // namespace msgshow
