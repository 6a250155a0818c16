// Turns pixel-space glyph shapes into strokes and the strokes into the font
// table the program loads: w[0] = T, two values per code from T - 2 (code 32)
// giving the first and last stroke index, then the stroke records x1, y1, x2, y2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/font_shape.h"

namespace fonts {

inline constexpr int first_code = 32;
inline constexpr int last_code = 175;
inline constexpr int cell_left = 1;
inline constexpr int cell_right = 20;
inline constexpr int glyph_top = 0;
inline constexpr int glyph_bottom = 46;
inline constexpr int table_capacity = 16001;  // values of the program's font buffer

struct Stroke {
  int x1, y1, x2, y2;
  friend bool operator==(const Stroke&, const Stroke&) = default;
};
using Strokes = std::vector<Stroke>;

// Rounds the shape's points to whole pixels, drops repeated points, simplifies
// each polyline (Douglas-Peucker, `tolerance` in pixels), turns a polyline that
// shrank to one pixel into a 2 by 2 dot and drops strokes already present.
Strokes strokes_of(const Shape& shape, double tolerance);

// The font table for the glyphs of codes first_code to last_code (index code - 32).
std::vector<int16_t> font_table(const std::vector<Strokes>& glyphs);

// Writes the values as a memory-image file: marker 253, segment, offset, byte
// count, then the values low byte first. Throws std::runtime_error on failure.
void write_memory_image(const std::string& path, const std::vector<int16_t>& values);

}  // namespace fonts
