/*
 * Measures, transforms and simplifies shapes. The transforms return new shapes by passing a point
 * formula to mapped, which keeps the polyline structure, while append changes its target.
 * Simplification marks the points to keep in one shared flag list, then copies them out in order.
 */
#include "tools/font_shape.h"

#include <algorithm>
#include <cmath>

namespace fonts {

// The first point sets all four sides, so the zero defaults never stretch the box. A shape without
// points stays marked empty.
Bounds bounds_of(const Shape& shape) {
  Bounds b;
  for (const Polyline& line : shape) {
    for (const Point& p : line) {
      if (b.empty) {
        b = {p.x, p.x, p.y, p.y, false};
        continue;
      }
      b.left = std::min(b.left, p.x);
      b.right = std::max(b.right, p.x);
      b.top = std::min(b.top, p.y);
      b.bottom = std::max(b.bottom, p.y);
    }
  }
  return b;
}

Shape moved(const Shape& shape, double dx, double dy) {
  return mapped(shape, [=](Point p) { return Point{p.x + dx, p.y + dy}; });
}

// The point (ox, oy) stays fixed: with oy 35 and sy 0.5, y 5 becomes 20.
Shape scaled(const Shape& shape, double sx, double sy, double ox, double oy) {
  return mapped(shape, [=](Point p) { return Point{ox + (p.x - ox) * sx, oy + (p.y - oy) * sy}; });
}

Shape turned(const Shape& shape, double ox, double oy) {
  return mapped(shape, [=](Point p) { return Point{2 * ox - p.x, 2 * oy - p.y}; });
}

void append(Shape& to, const Shape& from) {
  to.insert(to.end(), from.begin(), from.end());
}

namespace {

// Clamping t measures to the nearer end when the foot of the perpendicular lies outside the
// segment. A zero-length segment, as between the ends of a closed polyline, gives the distance to
// that point.
double distance_to_segment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t =
      length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// Splits at the farthest inner point and repeats on both halves; first and last must already be
// marked by the caller.
void keep_points(const Polyline& line, size_t first, size_t last, double tolerance,
                 std::vector<bool>& keep) {
  if (last <= first + 1) return;
  double farthest = -1;
  size_t at = first;
  for (size_t i = first + 1; i < last; ++i) {
    const double d = distance_to_segment(line[i], line[first], line[last]);
    if (d > farthest) farthest = d, at = i;
  }
  if (farthest <= tolerance) return;
  keep[at] = true;
  keep_points(line, first, at, tolerance, keep);
  keep_points(line, at, last, tolerance, keep);
}

}  // namespace

Polyline simplified(const Polyline& line, double tolerance) {
  if (line.size() < 3) return line;
  std::vector<bool> keep(line.size(), false);
  keep.front() = keep.back() = true;
  keep_points(line, 0, line.size() - 1, tolerance, keep);
  Polyline out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (keep[i]) out.push_back(line[i]);
  }
  return out;
}

}  // namespace fonts
