// A font file loaded into the font buffer and every code drawn through
// draw_glyph at both sizes, at the screen's edges and beyond them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/drawing/drawing.h"
#include "services/drawing/memory_image.h"
#include "services/drawing/screen.h"
#include "show/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace msgshow;
  static Screen screen;
  set_graphics_mode(screen);
  FontState font;
  font.font_data.assign(font_data_values, 0);
  try {
    decode_memory_image({reinterpret_cast<const char*>(data), size}, font.font_data);
  } catch (const DiskError&) {
    return 0;
  }
  font.loaded_font = 1;
  font.glyph_table_start = font.font_data[0];
  const int places[][2] = {{0, 1}, {-19, -40}, {630, 470}};
  for (int code = -1; code <= 255; ++code)
    for (const auto& at : places)
      for (int h = 1; h <= 2; ++h) draw_glyph(screen, font, code, at[0], at[1], h);
  return 0;
}
