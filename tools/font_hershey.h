// Reads a Hershey font in the .jhf text form: one glyph per record, each a
// number, a vertex count, the left and right extents and then the vertices
// as letter pairs, " R" lifting the pen.
#pragma once

#include <string>
#include <vector>

#include "tools/font_shape.h"

namespace fonts {

// The glyphs of a .jhf file in file order, in Hershey units (y downwards,
// baseline at 9, capitals reaching up to -12). Throws std::runtime_error when
// the file cannot be read or a record is damaged.
std::vector<Shape> read_hershey_font(const std::string& path);

}  // namespace fonts
