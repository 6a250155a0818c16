#pragma once

#include <cstdint>
#include <vector>

#include "services/drawing/geometry.h"
#include "services/platform/window_options.h"

// Where the program's 4:3 picture goes in a window or on a screen, and the
// picture turned for a display mounted on its side or upside down. Kept free
// of SDL.
namespace msgshow {

// A rectangle of output pixels.
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// Whether the rotation lays the picture on its side, its rows running down.
bool turns_sideways(Rotation rotation);

// The 4:3 picture, 3:4 when turned on its side, centred in an output of the
// given pixel size with black bars on the sides it does not reach. `fill`: the
// largest one the output holds; `whole`: a whole multiple of 640 by 480 where
// the output holds one, otherwise the largest that fits.
PictureRect picture_rect(int output_width, int output_height, ScaleMode mode, Rotation rotation);

// The bars around `picture` in an output of the given size: the rows above
// and below it, then the columns beside it; none that would be empty.
std::vector<PictureRect> bars_around(const PictureRect& picture, int output_width,
                                     int output_height);

// Writes the pixels of `area` (corners in order) of the `width` by `height`
// picture of colour numbers turned clockwise by `rotation` into `out`, which is
// `height` pixels wide when it turns sideways; the rest of `out` is left as it is.
void turn_picture_area(const uint8_t* picture, int width, int height, Rotation rotation, Rect area,
                       uint8_t* out);
// Where `area` of the `width` by `height` picture lies once it is turned.
Rect turned_area(Rect area, int width, int height, Rotation rotation);

// How many times a picture of `source_size` pixels is first enlarged by
// repeating its pixels, so that it is then scaled linearly down, never up, to
// `target_size`: the whole factor at or above target/source, at least 1.
int whole_prescale(int source_size, int target_size);

}  // namespace msgshow
