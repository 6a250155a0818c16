#include "services/platform/sdl/frame.h"

#include <cmath>

#include "services/drawing/glyphs.h"

namespace msgshow {
namespace {

constexpr double text_frame_rate = 70;
constexpr int blink_half_period_frames = 16;
constexpr uint8_t black_number = 0;

// The palette for every byte value, so a stray value above 15 reads a colour
// rather than memory past the table.
constexpr std::array<uint32_t, 256> byte_palette = [] {
  std::array<uint32_t, 256> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = standard_palette[i & 15];
  return table;
}();

// The rows below take `__restrict` pointers: the output never overlaps the
// input, so the compiler need not reload the input after every store.

// One row of 640 colour numbers (both screens are 640 pixels wide).
void convert_row(const uint8_t* __restrict in, uint32_t* __restrict out) {
  for (int x = 0; x < screen_width; ++x) out[x] = byte_palette[in[x]];
}

// One row of cells on one glyph row: the ink's number where the glyph is set,
// black elsewhere.
void text_row_numbers(const TextCell* __restrict cells, const uint8_t* __restrict inks,
                      int glyph_row, uint8_t* __restrict out) {
  for (int column = 0; column < text_columns; ++column, out += cell_width) {
    const uint8_t bits = cp437_glyphs[cells[column].character][glyph_row];
    const uint8_t ink = inks[column];
    for (int bit = 0; bit < cell_width; ++bit) out[bit] = (bits & (0x80 >> bit)) ? ink : 0;
  }
}

// The picture of one row of cells: cell_height rows of 640 colour numbers.
constexpr int text_row_pixels = text_picture_width * cell_height;

// Writes the colour numbers of text row `row` to `out`; whether any of its
// cells blinks.
bool text_row_colour_numbers(const Screen& screen, int row, bool blink_on, uint8_t* out) {
  bool any_blinking = false;
  std::array<uint8_t, text_columns> inks;
  const TextCell* cells = &screen.cell(row, 0);
  for (int column = 0; column < text_columns; ++column) {
    const bool blinking = cells[column].colour >= 16;
    any_blinking = any_blinking || blinking;
    inks[column] = blinking && !blink_on ? black_number : cells[column].colour & 15;
  }
  for (int glyph_row = 0; glyph_row < cell_height; ++glyph_row, out += text_picture_width) {
    text_row_numbers(cells, inks.data(), glyph_row, out);
  }
  return any_blinking;
}

}  // namespace

bool blink_visible(double seconds) {
  const auto half_periods =
      static_cast<long long>(std::floor(seconds * text_frame_rate / blink_half_period_frames));
  return half_periods % 2 == 0;
}

double seconds_to_blink_change(double seconds) {
  constexpr double half_period = blink_half_period_frames / text_frame_rate;
  return (std::floor(seconds / half_period) + 1) * half_period - seconds;
}

void convert_graphics_rows(const Screen& screen, int first_row, int last_row, uint32_t* out,
                           int pitch) {
  convert_colour_rows(screen.pixels.data(), first_row, last_row, out, pitch);
}

void convert_colour_rows(const uint8_t* picture, int first_row, int last_row, uint32_t* out,
                         int pitch) {
  const uint8_t* in = picture + static_cast<size_t>(first_row) * screen_width;
  for (int y = first_row; y <= last_row; ++y, in += screen_width, out += pitch) {
    convert_row(in, out);
  }
}

bool text_colour_numbers(const Screen& screen, bool blink_on, uint8_t* out) {
  bool any_blinking = false;
  for (int row = 0; row < text_screen_rows; ++row, out += text_row_pixels) {
    any_blinking = text_row_colour_numbers(screen, row, blink_on, out) || any_blinking;
  }
  return any_blinking;
}

bool convert_text(const Screen& screen, bool blink_on, uint32_t* out, int pitch) {
  bool any_blinking = false;
  // One row of cells at a time, so the numbers stay in a small buffer.
  std::array<uint8_t, text_row_pixels> numbers;
  for (int row = 0; row < text_screen_rows; ++row) {
    any_blinking = text_row_colour_numbers(screen, row, blink_on, numbers.data()) || any_blinking;
    const uint8_t* in = numbers.data();
    for (int y = 0; y < cell_height; ++y, in += text_picture_width, out += pitch) {
      convert_row(in, out);
    }
  }
  return any_blinking;
}

}  // namespace msgshow
