// Builds the four stroke font files from Hershey fonts: every code a message
// can hold gets a glyph of straight strokes inside the 20-pixel cell, with one
// baseline and capital height for all four faces.
//
// usage: make_fonts HERSHEY_DIR OUTPUT_DIR
#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/font_compose.h"
#include "tools/font_hershey.h"
#include "tools/font_shape.h"
#include "tools/font_table.h"

namespace fonts {
namespace {

// How one face is made from its Hershey source.
struct Face {
  const char* file;        // output file
  const char* source;      // Hershey font, without .jhf
  double width_scale;      // pixels per Hershey unit across, before narrow fitting
  double widest;           // widest ink in pixels; wider glyphs are condensed
  double x_height = 0;     // lower-case height in pixels; 0 keeps the source's proportion
  double small_caps = 0;   // lower case drawn as capitals of this height; 0 keeps it
  double squared = 0;      // curves pushed towards their boxes, 0 to 1; 0 keeps them round
  double overshoot = 0;    // open strokes run on past their ends by this much
  bool doubled = false;    // every stroke drawn twice, one pixel apart, like a broad pen
  double tolerance = 0.5;  // final simplification on whole pixels
  // Capitals A to Z from a plainer Hershey font (none: from `source`), leaning
  // by `capital_slant` pixels across per pixel up and `capital_width` wide.
  const char* capitals_source = nullptr;
  double capital_slant = 0;
  double capital_width_scale = 1;
};

constexpr Face faces[] = {
    // HELV: a plain sans serif.
    {.file = "arial.F32", .source = "futural", .width_scale = 1.15, .widest = 17},
    // ARCHI: an architect's hand: capitals throughout (small ones for lower
    // case), squared curves, cross strokes that run past their corners.
    {.file = "archi.F32",
     .source = "futural",
     .width_scale = 1.3,
     .widest = 17,
     .small_caps = 22,
     .squared = 0.75,
     .overshoot = 1.5},
    // ROMAN: a serif face.
    {.file = "roman.F32", .source = "timesr", .width_scale = 0.85, .widest = 17},
    // FELTPEN: a script written with a broad felt pen. Its capitals are plain
    // printed ones leaning with the script: the script's own flourished
    // capitals are hard to read on a sign, above all at Double size.
    {.file = "feltpen.F32",
     .source = "scripts",
     .width_scale = 0.9,
     .widest = 16,
     .x_height = 17,
     .doubled = true,
     .tolerance = 0.7,
     .capitals_source = "futural",
     .capital_slant = 0.18,
     .capital_width_scale = 1.0},
};

constexpr double cell_centre = 10.5;
// Ink keeps off the cell's outer columns, so wide glyphs (æ, Æ, ₧) never run
// into their neighbours.
constexpr int ink_left = cell_left + 1;
constexpr int ink_right = cell_right - 1;
constexpr double capital_height = baseline_y - cap_top_y;

// Hershey units to glyph rows: the capitals' height lands on the shared rows,
// the lower case optionally on a chosen height, and what reaches past the top
// or the bottom of the cell is pressed into it.
class VerticalMap {
 public:
  VerticalMap(double cap_h, double base_h, double xtop_h, double x_height)
      : cap_h_(cap_h), base_h_(base_h), xtop_h_(xtop_h) {
    scale_ = capital_height / (base_h - cap_h);
    xtop_ = x_height > 0 ? baseline_y - x_height : linear(xtop_h);
  }

  void fit(double highest, double lowest) {
    if (highest < glyph_top) top_squeeze_ = (cap_top_y - glyph_top) / (cap_top_y - highest);
    if (lowest > glyph_bottom)
      bottom_squeeze_ = (glyph_bottom - baseline_y) / (lowest - baseline_y);
  }

  double unsqueezed(double y) const {
    if (y < cap_h_) return cap_top_y - (cap_h_ - y) * scale_;
    if (y > base_h_) return baseline_y + (y - base_h_) * scale_;
    if (y < xtop_h_) return cap_top_y + (y - cap_h_) / (xtop_h_ - cap_h_) * (xtop_ - cap_top_y);
    return xtop_ + (y - xtop_h_) / (base_h_ - xtop_h_) * (baseline_y - xtop_);
  }

  double operator()(double y) const {
    const double row = unsqueezed(y);
    if (row < cap_top_y) return cap_top_y - (cap_top_y - row) * top_squeeze_;
    if (row > baseline_y) return baseline_y + (row - baseline_y) * bottom_squeeze_;
    return row;
  }

  double x_top() const { return xtop_; }

 private:
  double linear(double y) const { return baseline_y - (base_h_ - y) * scale_; }

  double cap_h_, base_h_, xtop_h_;
  double scale_ = 1, xtop_ = 0;
  double top_squeeze_ = 1, bottom_squeeze_ = 1;
};

const Shape& source_glyph(const std::vector<Shape>& hershey, char c) {
  return hershey.at(static_cast<unsigned char>(c) - 32);
}

// True for a polyline that bends smoothly (a bowl or an arc) rather than
// turning at a few corners.
bool is_curve(const Polyline& line) {
  constexpr double gentle_turn = 0.7;  // radians
  constexpr int enough_bends = 4;
  int bends = 0;
  for (size_t i = 1; i + 1 < line.size(); ++i) {
    const double a1 = std::atan2(line[i].y - line[i - 1].y, line[i].x - line[i - 1].x);
    const double a2 = std::atan2(line[i + 1].y - line[i].y, line[i + 1].x - line[i].x);
    double turn = std::fabs(a2 - a1);
    if (turn > std::numbers::pi) turn = 2 * std::numbers::pi - turn;
    if (turn > 0.01 && turn < gentle_turn) ++bends;
  }
  return bends >= enough_bends;
}

// Moves a curve's points out along their rays from the middle of its box, so
// that a circle would become its box (amount 1) or a rounded box (less).
Polyline squared(const Polyline& line, double amount) {
  const Bounds b = bounds_of({line});
  const double half_w = b.width() / 2, half_h = (b.bottom - b.top) / 2;
  if (half_w < 1 || half_h < 1 || !is_curve(line)) return line;
  const double cx = b.centre_x(), cy = (b.top + b.bottom) / 2;
  Polyline out;
  for (const Point& p : line) {
    const double u = (p.x - cx) / half_w, v = (p.y - cy) / half_h;
    const double box = std::max(std::fabs(u), std::fabs(v));
    const double f = box == 0 ? 1 : 1 + amount * (std::hypot(u, v) / box - 1);
    // Points already on the box's edge stay on it.
    out.push_back(
        {cx + std::clamp(u * f, -1.0, 1.0) * half_w, cy + std::clamp(v * f, -1.0, 1.0) * half_h});
  }
  return out;
}

Polyline run_on(const Polyline& line, double length) {
  if (line.size() < 2 || line.front() == line.back()) return line;
  Polyline out = line;
  // Only strokes that run across: the baseline and the capitals' top stay put.
  auto extend = [length](Point& end, const Point& inner) {
    const double dx = end.x - inner.x, dy = end.y - inner.y;
    const double d = std::hypot(dx, dy);
    if (d < 2 || std::fabs(dy) >= std::fabs(dx)) return;
    end = {end.x + dx / d * length, end.y + dy / d * length};
  };
  extend(out.front(), out[1]);
  extend(out.back(), out[out.size() - 2]);
  return out;
}

// Narrows a glyph that is too wide, centres it in the cell and keeps every
// point inside it.
Shape fitted_to_cell(const Shape& shape, double widest) {
  const Bounds b = bounds_of(shape);
  if (b.empty) return shape;
  const double squeeze = b.width() > widest ? widest / b.width() : 1;
  return mapped(shape, [&](Point p) {
    const double x = cell_centre + (p.x - b.centre_x()) * squeeze;
    return Point{std::clamp(x, double(ink_left), double(ink_right)),
                 std::clamp(p.y, double(glyph_top), double(glyph_bottom))};
  });
}

// Capitals A to Z from the face's capitals source, on the shared rows, leaning
// about the baseline.
void replace_capitals(std::vector<Shape>& glyphs, const Face& face,
                      const std::string& hershey_dir) {
  const std::vector<Shape> source =
      read_hershey_font(hershey_dir + "/" + face.capitals_source + ".jhf");
  if (source.size() < 95)
    throw std::runtime_error(std::string(face.capitals_source) + ": too few glyphs");
  const Bounds h = bounds_of(source_glyph(source, 'H'));
  const double scale = capital_height / (h.bottom - h.top);
  for (char c = 'A'; c <= 'Z'; ++c) {
    const Shape& glyph = source_glyph(source, c);
    const double centre = bounds_of(glyph).centre_x();
    glyphs[c - 32] = mapped(glyph, [&](Point p) {
      const double y = baseline_y - (h.bottom - p.y) * scale;
      return Point{(p.x - centre) * scale * face.capital_width_scale +
                       (baseline_y - y) * face.capital_slant -
                       capital_height * face.capital_slant / 2,
                   y};
    });
  }
}

std::vector<int16_t> build_face(const Face& face, const std::string& hershey_dir) {
  const std::vector<Shape> hershey = read_hershey_font(hershey_dir + "/" + face.source + ".jhf");
  if (hershey.size() < 95) throw std::runtime_error(std::string(face.source) + ": too few glyphs");

  const Bounds capital = bounds_of(source_glyph(hershey, 'H'));
  const Bounds lower = bounds_of(source_glyph(hershey, 'x'));
  VerticalMap rows(capital.top, capital.bottom, lower.top, face.x_height);
  double highest = cap_top_y, lowest = baseline_y;
  for (int c = 33; c <= 126; ++c) {
    const Bounds b = bounds_of(hershey[c - 32]);
    if (b.empty) continue;
    highest = std::min(highest, rows.unsqueezed(b.top));
    lowest = std::max(lowest, rows.unsqueezed(b.bottom));
  }
  rows.fit(highest, lowest);

  // Codes 32 to 126 in glyph rows, each centred on x = 0.
  std::vector<Shape> glyphs(127 - 32);
  for (int c = 33; c <= 126; ++c) {
    const Shape& source = hershey[c - 32];
    const double centre = bounds_of(source).centre_x();
    glyphs[c - 32] = mapped(source, [&](Point p) {
      return Point{(p.x - centre) * face.width_scale, rows(p.y)};
    });
  }

  if (face.capitals_source != nullptr) replace_capitals(glyphs, face, hershey_dir);

  FaceMetrics metrics{rows.x_top(), bounds_of(glyphs['-' - 32]).top};
  if (face.small_caps > 0) {
    const double factor = face.small_caps / capital_height;
    for (char c = 'a'; c <= 'z'; ++c) {
      glyphs[c - 32] = scaled(glyphs[c - 'a' + 'A' - 32], 0.92, factor, 0, baseline_y);
    }
    metrics.x_top = baseline_y - face.small_caps;
  }
  if (face.squared > 0 || face.overshoot > 0) {
    for (int c = 33; c <= 126; ++c) {
      if (!std::isalnum(c)) continue;  // signs keep their plain form
      for (Polyline& line : glyphs[c - 32]) {
        if (face.squared > 0) line = squared(line, face.squared);
        if (face.overshoot > 0) line = run_on(line, face.overshoot);
      }
    }
  }
  compose_extra_glyphs(glyphs, metrics);
  glyphs.resize(last_code - first_code + 1);

  std::vector<Strokes> strokes;
  for (const Shape& glyph : glyphs) {
    Strokes s = strokes_of(fitted_to_cell(glyph, face.widest), face.tolerance);
    if (face.doubled) {
      const size_t single = s.size();
      for (size_t i = 0; i < single; ++i) {
        const Stroke t = s[i];
        // A broad pen leaves its flat strokes thin.
        if (2 * std::abs(t.y2 - t.y1) < std::abs(t.x2 - t.x1)) continue;
        s.push_back({std::min(t.x1 + 1, ink_right), t.y1, std::min(t.x2 + 1, ink_right), t.y2});
      }
    }
    strokes.push_back(std::move(s));
  }
  return font_table(strokes);
}

}  // namespace
}  // namespace fonts

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_fonts HERSHEY_DIR OUTPUT_DIR\n";
    return 2;
  }
  try {
    // Every table is checked before any file is written.
    std::vector<std::vector<int16_t>> tables;
    for (const fonts::Face& face : fonts::faces) {
      tables.push_back(fonts::build_face(face, argv[1]));
      if (tables.back().size() > static_cast<size_t>(fonts::table_capacity)) {
        std::cerr << "make_fonts: " << face.file << " needs " << tables.back().size()
                  << " values, the font buffer holds " << fonts::table_capacity << "\n";
        return 1;
      }
    }
    for (size_t i = 0; i < tables.size(); ++i) {
      const fonts::Face& face = fonts::faces[i];
      fonts::write_memory_image(std::string(argv[2]) + "/" + face.file, tables[i]);
      std::cout << "make_fonts: " << face.file << ": " << tables[i].size() << " of "
                << fonts::table_capacity << " values\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "make_fonts: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
