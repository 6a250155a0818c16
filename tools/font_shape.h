// Glyph outlines as the font generator works on them: open or closed
// polylines of points in floating-point coordinates.
#pragma once

#include <vector>

namespace fonts {

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

using Polyline = std::vector<Point>;
using Shape = std::vector<Polyline>;

struct Bounds {
  double left = 0, right = 0, top = 0, bottom = 0;
  bool empty = true;
  double width() const { return right - left; }
  double centre_x() const { return (left + right) / 2; }
};

Bounds bounds_of(const Shape& shape);

// Every point mapped through `f(Point) -> Point`.
template <class F>
Shape mapped(const Shape& shape, F f) {
  Shape out;
  out.reserve(shape.size());
  for (const Polyline& line : shape) {
    Polyline moved;
    moved.reserve(line.size());
    for (const Point& p : line) moved.push_back(f(p));
    out.push_back(std::move(moved));
  }
  return out;
}

Shape moved(const Shape& shape, double dx, double dy);
// Scaled about the point (ox, oy).
Shape scaled(const Shape& shape, double sx, double sy, double ox, double oy);
// Turned half a circle about (ox, oy).
Shape turned(const Shape& shape, double ox, double oy);
void append(Shape& to, const Shape& from);

// The polyline with the points Douglas-Peucker keeps: every point that lies
// farther than `tolerance` from the simplified line. Ends are always kept.
Polyline simplified(const Polyline& line, double tolerance);

}  // namespace fonts
