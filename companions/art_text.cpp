#include "companions/art_text.h"

#include "services/drawing.h"
#include "services/glyphs.h"

namespace msgshow {

void draw_label(Screen& screen, int x, int y, std::string_view text, int colour) {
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

}  // namespace msgshow
