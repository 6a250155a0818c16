#pragma once

#include <span>
#include <string>

#include "services/drawing/screen.h"

namespace msgshow {

// The 640 by 480 graphics framebuffer as the bytes of a PNG file: 4 bits a
// pixel with the standard 16-colour palette.
std::string encode_png(const Screen& screen);

// The same from the framebuffer's pixels alone: screen_width by
// screen_height colour numbers, row by row.
using ScreenPixels = std::span<const uint8_t, screen_width * screen_height>;
std::string encode_png(ScreenPixels pixels);

}  // namespace msgshow
