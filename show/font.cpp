/*
 * Loads a message font into a shared buffer and draws its characters as line strokes. The buffer's
 * first value says where the glyph table starts, and draw_glyph finds each character's strokes
 * through that table, so a load must come first.
 */
#include "show/font.h"

#include <array>

#include "services/drawing/drawing.h"
#include "services/drawing/image.h"

namespace msgshow {
namespace {

constexpr std::array<const char*, 4> font_file_names = {"arial.F32", "archi.F32", "roman.F32",
                                                        "feltpen.F32"};
// The table holds entries for the codes a message can hold; others draw nothing.
constexpr int first_glyph_code = 32;
constexpr int last_glyph_code = 175;
constexpr int stroke_values = 4;

}  // namespace

const char* font_file_name(int master_font) {
  return font_file_names[static_cast<size_t>(font_in_use(master_font) - 1)];
}

void load_font(FileLayer& files, int master_font, FontState& font) {
  if (font.font_data.empty()) font.font_data.assign(font_data_values, 0);
  // Until the file is in, the buffer holds no font anyone can rely on.
  font.loaded_font.reset();
  load_bitmap_file(files, font_file_name(master_font), font.font_data);
  font.loaded_font = font_in_use(master_font);
  font.glyph_table_start = font.font_data[0];
}

bool holds_font(const FontState& font, int master_font) {
  // An empty loaded_font equals no number, so this is false after a failed load.
  return font.loaded_font == font_in_use(master_font);
}

void draw_glyph(Screen& screen, const FontState& font, int code, int x, int y0, int h) {
  if (code < first_glyph_code || code > last_glyph_code) return;
  const std::vector<int16_t>& data = font.font_data;
  const long size = static_cast<long>(data.size());
  const long entry = font.glyph_table_start + 2L * (code - 33);
  // With a table start of 1, code 65 reads values 65 and 66, but code 32 gives -1 and draws
  // nothing.
  if (entry < 0 || entry + 1 >= size) return;
  const long first = data[entry];
  const long last = data[entry + 1];
  if (first < 0) return;
  // A range of 101 to 108 holds two strokes, at 101 and 105. The second test stops a damaged range
  // at the buffer's end.
  for (long k = first; k <= last && k + stroke_values <= size; k += stroke_values) {
    draw_line(screen, x + data[k] - 1, y0 + h * data[k + 1], x + data[k + 2] - 1,
              y0 + h * data[k + 3]);
  }
}

}  // namespace msgshow
