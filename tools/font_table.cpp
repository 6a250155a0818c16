/*
 * Converts floating-point shapes to whole-pixel strokes, packs these into one array of 16-bit
 * values and writes that array to a file. The three public functions run in that order, each
 * taking the previous one's result. The packed array starts with an index of 144 codes, and the
 * stroke records follow it in code order.
 */
#include "tools/font_table.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "services/drawing/memory_image.h"

namespace fonts {
namespace {

void add_stroke(Strokes& strokes, Stroke s) {
  const Stroke reversed{s.x2, s.y2, s.x1, s.y1};
  // A stroke drawn in the opposite direction covers the same line, so it counts as a duplicate
  // too.
  if (std::find(strokes.begin(), strokes.end(), s) != strokes.end()) return;
  if (std::find(strokes.begin(), strokes.end(), reversed) != strokes.end()) return;
  strokes.push_back(s);
}

}  // namespace

Strokes strokes_of(const Shape& shape, double tolerance) {
  Strokes strokes;
  for (const Polyline& line : shape) {
    Polyline points;
    for (const Point& p : line) {
      const Point pixel{std::round(p.x), std::round(p.y)};
      // Only neighbouring repeats go; a closed outline still returns to its first pixel.
      if (points.empty() || !(points.back() == pixel)) points.push_back(pixel);
    }
    if (points.empty()) continue;
    if (points.size() == 1) {
      // A dot: two pixels by two, kept inside the cell.
      const int x = std::min(static_cast<int>(points[0].x), cell_right - 1);
      // The dot also takes the next column and row, so the limit is one short of the edge: row 46
      // becomes 45.
      const int y = std::min(static_cast<int>(points[0].y), glyph_bottom - 1);
      add_stroke(strokes, {x, y, x + 1, y});
      add_stroke(strokes, {x, y + 1, x + 1, y + 1});
      continue;
    }
    const Polyline kept = simplified(points, tolerance);
    for (size_t i = 1; i < kept.size(); ++i) {
      add_stroke(strokes, {static_cast<int>(kept[i - 1].x), static_cast<int>(kept[i - 1].y),
                           static_cast<int>(kept[i].x), static_cast<int>(kept[i].y)});
    }
  }
  return strokes;
}

std::vector<int16_t> font_table(const std::vector<Strokes>& glyphs) {
  const int codes = last_code - first_code + 1;
  // Element 0 holds T; the entry of code 32 is at T - 2 = 1.
  const int table_start = 3;
  // One value for T and two for each of 144 codes make 289, so the first stroke record starts at
  // index 289.
  std::vector<int16_t> values(1 + 2 * codes, 0);
  values[0] = table_start;
  for (int code = first_code; code <= last_code; ++code) {
    // Code 32 gives 3 - 2 = 1 and code 175 gives 287, whose second value at 288 ends the index.
    const size_t entry = table_start + 2 * (code - 33);
    const Strokes& strokes =
        code - first_code < static_cast<int>(glyphs.size()) ? glyphs[code - first_code] : Strokes{};
    if (strokes.empty()) {
      values[entry] = 1;  // first above last: nothing to draw
      values[entry + 1] = 0;
      continue;
    }
    const size_t first = values.size();
    for (const Stroke& s : strokes) {
      for (int v : {s.x1, s.y1, s.x2, s.y2}) values.push_back(static_cast<int16_t>(v));
    }
    // Positions are stored as signed 16-bit values, so the check comes before the casts below.
    if (values.size() > 32767) throw std::runtime_error("font table index overflow");
    values[entry] = static_cast<int16_t>(first);
    // Points at the start of the last record, not past it: two strokes from 289 end at 297 and
    // store 293.
    values[entry + 1] = static_cast<int16_t>(values.size() - 4);
  }
  return values;
}

void write_memory_image(const std::string& path, const std::vector<int16_t>& values) {
  const size_t bytes = values.size() * 2;
  // Checked before the file is opened, so oversized data leaves an existing file untouched.
  if (bytes > 0xFFFF) throw std::runtime_error(path + ": too much data for a memory image");
  const std::string image = msgshow::encode_memory_image(values);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
  // A failed open also leaves the stream in a failed state, so this test covers both steps.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace fonts
