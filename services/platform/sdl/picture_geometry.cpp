/*
 * Places the 4:3 picture in an output, finds the bars left around it, and turns its pixels and
 * changed areas for a rotated display. The functions keep no state; the pixel turn and the area
 * turn must follow the same mapping, or a changed area would be looked for in the wrong place.
 */
#include "services/platform/sdl/picture_geometry.h"

#include <algorithm>

#include "services/drawing/screen.h"

namespace msgshow {
namespace {

// Pixels turned in tiles of this many by this many, so that both the reads and
// the writes stay within a few cache lines.
constexpr int turn_tile = 16;

}  // namespace

bool turns_sideways(Rotation rotation) {
  return rotation == Rotation::quarter || rotation == Rotation::three_quarters;
}

PictureRect picture_rect(int output_width, int output_height, ScaleMode mode, Rotation rotation) {
  const bool sideways = turns_sideways(rotation);
  const int base_width = sideways ? screen_height : screen_width;
  const int base_height = sideways ? screen_width : screen_height;
  PictureRect rect;
  // Zero when the output is smaller than the picture in either direction; `whole` then falls
  // through to the largest fit. For 1920 by 1080 it is min(3, 2) = 2, a picture of 1280 by 960 at
  // (320, 60).
  const int whole = std::min(output_width / base_width, output_height / base_height);
  if (mode == ScaleMode::whole && whole >= 1) {
    rect.width = base_width * whole;
    // Compares the two shapes by cross-multiplying, without rounding. For 1920 by 1080, 921600 >
    // 691200: the output is the wider, so the height fills it and the width becomes 1440.
    rect.height = base_height * whole;
  } else if (output_width * base_height > output_height * base_width) {
    rect.height = output_height;
    rect.width = output_height * base_width / base_height;
  } else {
    rect.width = output_width;
    rect.height = output_width * base_height / base_width;
  }
  rect.x = (output_width - rect.width) / 2;
  rect.y = (output_height - rect.height) / 2;
  return rect;
}

std::vector<PictureRect> bars_around(const PictureRect& picture, int output_width,
                                     int output_height) {
  const int below = picture.y + picture.height;
  const int right = picture.x + picture.width;
  const PictureRect bars[] = {
      {0, 0, output_width, picture.y},
      {0, below, output_width, output_height - below},
      {0, picture.y, picture.x, picture.height},
      {right, picture.y, output_width - right, picture.height},
  };
  std::vector<PictureRect> shown;
  // A 1440 by 1080 picture centred in 1920 by 1080 leaves only the side bars, 240 wide at x 0 and
  // 1680; those above and below have no height.
  for (const PictureRect& bar : bars) {
    if (bar.width > 0 && bar.height > 0) shown.push_back(bar);
  }
  return shown;
}

// The area is not clipped, so it must lie inside the picture, and `out` must hold width * height
// bytes apart from the source.
void turn_picture_area(const uint8_t* picture, int width, int height, Rotation rotation, Rect area,
                       uint8_t* out) {
  // Where source pixel (u, v) goes: start + u * along_row + v * down_column.
  const long w = width;
  const long h = height;
  long start = 0;
  long along_row = 1;
  long down_column = w;
  switch (rotation) {
    case Rotation::none:
      break;
    case Rotation::quarter:  // the top row becomes the right-hand column
      // For 640 by 480 the output rows are 480 long: source (0, 0) lands at index 479, the end of
      // the first row, and (1, 0) one row below it at 959.
      start = h - 1;
      along_row = h;
      down_column = -1;
      break;
    case Rotation::half:
      start = w * h - 1;
      along_row = -1;
      down_column = -w;
      break;
    case Rotation::three_quarters:  // the top row becomes the left-hand column
      start = (w - 1) * h;
      along_row = -h;
      down_column = 1;
      break;
  }
  for (int tile_v = area.y1; tile_v <= area.y2; tile_v += turn_tile) {
    // The area's corners are inclusive and the loop ends are not, hence the + 1.
    const int end_v = std::min(tile_v + turn_tile, area.y2 + 1);
    for (int tile_u = area.x1; tile_u <= area.x2; tile_u += turn_tile) {
      const int end_u = std::min(tile_u + turn_tile, area.x2 + 1);
      for (int v = tile_v; v < end_v; ++v) {
        const uint8_t* in = picture + v * w;
        uint8_t* row_out = out + start + v * down_column;
        for (int u = tile_u; u < end_u; ++u) row_out[u * along_row] = in[u];
      }
    }
  }
}

Rect turned_area(Rect area, int width, int height, Rotation rotation) {
  switch (rotation) {
    case Rotation::none:
      break;
    case Rotation::quarter:  // (u, v) goes to (height - 1 - v, u)
      // The corners swap roles so that the result stays in order: the bottom edge y2 gives the
      // left one. In a 640 by 480 picture, columns 0 to 19 of rows 0 to 9 become columns 470 to
      // 479 of rows 0 to 19.
      return {height - 1 - area.y2, area.x1, height - 1 - area.y1, area.x2};
    case Rotation::half:
      return {width - 1 - area.x2, height - 1 - area.y2, width - 1 - area.x1, height - 1 - area.y1};
    case Rotation::three_quarters:  // (u, v) goes to (v, width - 1 - u)
      return {area.y1, width - 1 - area.x2, area.y2, width - 1 - area.x1};
  }
  return area;
}

int whole_prescale(int source_size, int target_size) {
  if (source_size <= 0) return 1;
  // Division rounded up: 640 to 1440 gives 2079 / 640 = 3, an enlargement to 1920 that is then
  // scaled down.
  return std::max(1, (target_size + source_size - 1) / source_size);
}

}  // namespace msgshow
