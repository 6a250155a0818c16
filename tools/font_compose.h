// The glyphs above code 127 that a message can hold (code page 437 128 to 175),
// built from a face's own letters: accented letters from the letter and accent
// strokes, and the currency and other signs.
#pragma once

#include <vector>

#include "tools/font_shape.h"

namespace fonts {

// Pixel-space layout every face shares: glyphs centred on x = 0, the
// baseline and the top of the capitals at these rows of the glyph.
inline constexpr double baseline_y = 35;
inline constexpr double cap_top_y = 4;

struct FaceMetrics {
  double x_top = 14;  // top of the lower-case letters
  double bar_y = 21;  // height of the hyphen's bar
};

// `glyphs` holds the shapes of codes 32 to 126 at index code - 32; fills the
// entries of codes 128 to 175 (growing the table as needed).
void compose_extra_glyphs(std::vector<Shape>& glyphs, const FaceMetrics& metrics);

}  // namespace fonts
