#pragma once

#include <array>
#include <cstdint>

#include "services/drawing/palette.h"
#include "services/drawing/screen.h"

// Turning the program's display memory into true-colour pictures. Kept free of
// the window system so it can be checked and measured on its own.
namespace msgshow {

// The text screen's picture: 80 by 25 cells of 8 by 16 pixels.
inline constexpr int text_picture_width = text_columns * cell_width;        // 640
inline constexpr int text_picture_height = text_screen_rows * cell_height;  // 400

// Whether blinking text is showing at `seconds` since the start: 16 frames of
// the 70 Hz text screen on, then 16 off.
bool blink_visible(double seconds);
// Seconds from `seconds` to the next change of blink_visible.
double seconds_to_blink_change(double seconds);

// Writes framebuffer rows first to last as 0xAARRGGBB pixels; `out` is the
// first's, `pitch` the distance between output rows in pixels.
void convert_graphics_rows(const Screen& screen, int first_row, int last_row, uint32_t* out,
                           int pitch);

// Writes rows first to last of a picture of colour numbers, 640 a row, as
// 0xAARRGGBB pixels; `out` is the first row's.
void convert_colour_rows(const uint8_t* picture, int first_row, int last_row, uint32_t* out,
                         int pitch);

// Writes the 80 by 25 text screen as a 640 by 400 0xAARRGGBB picture on black;
// colours 16 to 31 are drawn only while `blink_on`. Returns whether any cell
// blinks, that is, whether the picture depends on the blink phase.
bool convert_text(const Screen& screen, bool blink_on, uint32_t* out, int pitch);

// The same text picture as colour numbers 0 to 15, one byte a pixel, 640 bytes
// a row. Returns whether any cell blinks.
bool text_colour_numbers(const Screen& screen, bool blink_on, uint8_t* out);

}  // namespace msgshow
