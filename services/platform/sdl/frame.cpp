#include "services/platform/sdl/frame.h"

#include <algorithm>
#include <cmath>

#include "services/glyphs.h"

namespace msgshow {
namespace {

constexpr double text_frame_rate = 70;
constexpr int blink_half_period_frames = 16;

// The palette for every byte value, so a stray value above 15 reads a colour
// rather than memory past the table.
constexpr std::array<uint32_t, 256> byte_palette = [] {
  std::array<uint32_t, 256> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = standard_palette[i & 15];
  return table;
}();

}  // namespace

bool blink_visible(double seconds) {
  const auto half_periods =
      static_cast<long long>(std::floor(seconds * text_frame_rate / blink_half_period_frames));
  return half_periods % 2 == 0;
}

void convert_graphics(const Screen& screen, uint32_t* out, int pitch) {
  const uint8_t* in = screen.pixels.data();
  for (int y = 0; y < screen_height; ++y, in += screen_width, out += pitch) {
    for (int x = 0; x < screen_width; ++x) out[x] = byte_palette[in[x]];
  }
}

bool convert_text(const Screen& screen, bool blink_on, uint32_t* out, int pitch) {
  const uint32_t black = standard_palette[0];
  bool any_blinking = false;
  for (int row = 0; row < text_screen_rows; ++row) {
    for (int glyph_row = 0; glyph_row < cell_height; ++glyph_row, out += pitch) {
      uint32_t* pixel = out;
      for (int column = 0; column < text_columns; ++column, pixel += cell_width) {
        const TextCell& cell = screen.cell(row, column);
        const bool blinking = cell.colour >= 16;
        any_blinking = any_blinking || blinking;
        const bool hidden = blinking && !blink_on;
        const uint32_t ink = hidden ? black : standard_palette[cell.colour & 15];
        const uint8_t bits = cp437_glyphs[cell.character][glyph_row];
        for (int bit = 0; bit < cell_width; ++bit) {
          pixel[bit] = (bits & (0x80 >> bit)) ? ink : black;
        }
      }
    }
  }
  return any_blinking;
}

PictureRect picture_rect(int output_width, int output_height) {
  PictureRect rect;
  const int whole = std::min(output_width / screen_width, output_height / screen_height);
  if (whole >= 1) {
    rect.width = screen_width * whole;
    rect.height = screen_height * whole;
  } else if (output_width * 3 > output_height * 4) {
    rect.height = output_height;
    rect.width = output_height * 4 / 3;
  } else {
    rect.width = output_width;
    rect.height = output_width * 3 / 4;
  }
  rect.x = (output_width - rect.width) / 2;
  rect.y = (output_height - rect.height) / 2;
  return rect;
}

}  // namespace msgshow
