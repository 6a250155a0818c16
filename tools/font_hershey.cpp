/*
 * Walks the file once, turning each record into a shape. The record's vertex count decides how
 * many characters belong to it, then the letter pairs are decoded and split into polylines at pen
 * lifts.
 */
#include "tools/font_hershey.h"

#include <fstream>
#include <stdexcept>

namespace fonts {
namespace {

constexpr int coordinate_origin = 'R';
constexpr size_t count_start = 5;
constexpr size_t count_width = 3;

}  // namespace

std::vector<Shape> read_hershey_font(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<Shape> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (line.size() < count_start + count_width) {
      throw std::runtime_error(path + ": short glyph record");
    }
    // The count includes the extents pair: a count of 3 needs six characters and leaves two pairs
    // to decode.
    const int vertices = std::stoi(line.substr(count_start, count_width));
    std::string pairs = line.substr(count_start + count_width);
    // Long records may continue on the next lines.
    std::string more;
    while (pairs.size() < 2 * static_cast<size_t>(vertices) && std::getline(in, more)) {
      // A carriage return left in would shift every later pair by one character.
      if (!more.empty() && more.back() == '\r') more.pop_back();
      pairs += more;
    }
    if (vertices < 1 || pairs.size() < 2 * static_cast<size_t>(vertices)) {
      throw std::runtime_error(path + ": damaged glyph record");
    }
    Shape shape;
    Polyline current;
    // The first pair is the glyph's left and right extent.
    for (int v = 1; v < vertices; ++v) {
      const char a = pairs[2 * v];
      const char b = pairs[2 * v + 1];
      // Tested before decoding, since as a coordinate this pair would be the point (-50, 0).
      if (a == ' ' && b == 'R') {
        if (!current.empty()) shape.push_back(std::move(current));
        current.clear();
        continue;
      }
      current.push_back(
          {static_cast<double>(a - coordinate_origin), static_cast<double>(b - coordinate_origin)});
    }
    if (!current.empty()) shape.push_back(std::move(current));
    // A record without strokes still adds an empty shape, so indexes keep matching record order.
    glyphs.push_back(std::move(shape));
  }
  return glyphs;
}

}  // namespace fonts
