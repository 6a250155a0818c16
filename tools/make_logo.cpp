// Writes titlelin.bit, the main menu's logo: the name msgshow in stroke letters
// inside a frame, as exactly 588 line segments in the order they are drawn.
// The file is a memory-image file: marker 253, segment, offset, byte count,
// then 16-bit values (low byte first): value 0 unused, then x1, y1, x2, y2 per
// segment, relative to the menu's logo offset.
//
// usage: make_logo OUTPUT

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

#include "services/drawing/memory_image.h"

namespace {

constexpr int segment_count = 588;
constexpr int frame_right = 430;  // the logo spans x 0 to 430 and y 0 to 170
constexpr int frame_bottom = 170;

struct Point {
  double x;
  double y;
};
struct Segment {
  int x1, y1, x2, y2;
};

using Polyline = std::vector<Point>;

// Letter metrics: x-height top, baseline, ascender and descender lines.
constexpr double x_top = 62;
constexpr double baseline = 124;
constexpr double ascender = 22;
constexpr double descender = 156;
constexpr double pi = std::numbers::pi;

// Points along an elliptical arc from angle a0 to a1 (radians, y pointing down).
Polyline arc(double cx, double cy, double rx, double ry, double a0, double a1, int steps) {
  Polyline points;
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + (a1 - a0) * i / steps;
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return points;
}

Polyline join(Polyline first, const Polyline& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Each letter is a few strokes in writing order, placed from its left edge x.
std::vector<Polyline> letter_m(double x, double w) {
  const double r = w / 4, top = x_top + r;
  return {
      {{x, x_top}, {x, baseline}},
      join(arc(x + r, top, r, r, pi, 2 * pi, 8), {{x + 2 * r, baseline}}),
      join(arc(x + 3 * r, top, r, r, pi, 2 * pi, 8), {{x + 4 * r, baseline}}),
  };
}

std::vector<Polyline> letter_s(double x, double w) {
  const double r = (baseline - x_top) / 4, cx = x + w / 2;
  // Upper bowl from the top right round the left, lower bowl round the right.
  Polyline upper = arc(cx, x_top + r, w / 2, r, -0.15 * pi, -1.5 * pi, 12);
  Polyline lower = arc(cx, baseline - r, w / 2, r, -0.5 * pi, 0.85 * pi, 12);
  return {join(upper, lower)};
}

std::vector<Polyline> letter_g(double x, double w) {
  const double rx = w / 2, ry = (baseline - x_top) / 2, cx = x + rx;
  return {
      arc(cx, x_top + ry, rx, ry, 0, 2 * pi, 24),
      join({{x + w, x_top}}, arc(cx, descender - 16, rx, 16, 0, 0.9 * pi, 10)),
  };
}

std::vector<Polyline> letter_h(double x, double w) {
  const double r = w / 2;
  return {
      {{x, ascender}, {x, baseline}},
      join(arc(x + r, x_top + r, r, r, pi, 2 * pi, 12), {{x + w, baseline}}),
  };
}

std::vector<Polyline> letter_o(double x, double w) {
  return {arc(x + w / 2, (x_top + baseline) / 2, w / 2, (baseline - x_top) / 2, -0.5 * pi, 1.5 * pi,
              28)};
}

std::vector<Polyline> letter_w(double x, double w) {
  return {{{x, x_top},
           {x + w * 0.25, baseline},
           {x + w * 0.5, x_top + 14},
           {x + w * 0.75, baseline},
           {x + w, x_top}}};
}

std::vector<Polyline> frame() {
  return {
      {{4, 4},
       {frame_right - 4, 4},
       {frame_right - 4, frame_bottom - 4},
       {4, frame_bottom - 4},
       {4, 4}},
      {{0, 0}, {frame_right, 0}, {frame_right, frame_bottom}, {0, frame_bottom}, {0, 0}},
  };
}

std::vector<Segment> segments_of(const std::vector<Polyline>& strokes) {
  std::vector<Segment> segments;
  for (const Polyline& stroke : strokes) {
    for (size_t i = 1; i < stroke.size(); ++i) {
      const Segment s{static_cast<int>(std::lround(stroke[i - 1].x)),
                      static_cast<int>(std::lround(stroke[i - 1].y)),
                      static_cast<int>(std::lround(stroke[i].x)),
                      static_cast<int>(std::lround(stroke[i].y))};
      if (s.x1 != s.x2 || s.y1 != s.y2) segments.push_back(s);
    }
  }
  return segments;
}

double length(const Segment& s) {
  return std::hypot(s.x2 - s.x1, s.y2 - s.y1);
}

// Splits the longest segments in two until there are exactly `count`, so the
// animation traces the long strokes at the same pace as the curves.
bool fill_to(std::vector<Segment>& segments, size_t count) {
  while (segments.size() < count) {
    const auto longest =
        std::max_element(segments.begin(), segments.end(),
                         [](const Segment& a, const Segment& b) { return length(a) < length(b); });
    if (length(*longest) < 2) return false;
    const Segment s = *longest;
    const int mx = (s.x1 + s.x2) / 2, my = (s.y1 + s.y2) / 2;
    *longest = {s.x1, s.y1, mx, my};
    segments.insert(longest + 1, Segment{mx, my, s.x2, s.y2});
  }
  return segments.size() == count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_logo OUTPUT\n");
    return 2;
  }
  std::vector<Polyline> strokes;
  // Every letter stroke is drawn twice, the second time one pixel down and
  // right, so the letters stand out from the frame.
  const auto add = [&](const std::vector<Polyline>& letter) {
    for (const Polyline& stroke : letter) {
      strokes.push_back(stroke);
      Polyline shifted = stroke;
      for (Point& p : shifted) p = {p.x + 1, p.y + 1};
      strokes.push_back(shifted);
    }
  };
  // m s g s h o w, left to right, centred in the frame.
  using Letter = std::vector<Polyline> (*)(double x, double w);
  const struct {
    Letter draw;
    double width;
  } word[] = {{letter_m, 58}, {letter_s, 38}, {letter_g, 44}, {letter_s, 38},
              {letter_h, 42}, {letter_o, 46}, {letter_w, 62}};
  constexpr double gap = 10;
  double width = -gap;
  for (const auto& letter : word) width += letter.width + gap;
  double x = (frame_right - width) / 2;
  for (const auto& letter : word) {
    add(letter.draw(x, letter.width));
    x += letter.width + gap;
  }
  const std::vector<Polyline> border = frame();
  strokes.insert(strokes.end(), border.begin(), border.end());

  std::vector<Segment> segments = segments_of(strokes);
  if (segments.size() > segment_count || !fill_to(segments, segment_count)) {
    std::fprintf(stderr, "make_logo: %zu segments, cannot make %d\n", segments.size(),
                 segment_count);
    return 1;
  }

  std::vector<int16_t> values{0};
  for (const Segment& s : segments) {
    values.insert(values.end(), {static_cast<int16_t>(s.x1), static_cast<int16_t>(s.y1),
                                 static_cast<int16_t>(s.x2), static_cast<int16_t>(s.y2)});
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << msgshow::encode_memory_image(values);
  if (!out) {
    std::fprintf(stderr, "make_logo: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
