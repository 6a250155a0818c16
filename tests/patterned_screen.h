#pragma once

#include <cstdint>

#include "services/drawing/screen.h"

namespace msgshow {

// Fills the graphics screen with a pattern of all 16 colours, for tests that a
// dialog or a screen gives back exactly what was under it.
inline void draw_test_pattern(Screen& screen) {
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      screen.pixel(x, y) = static_cast<uint8_t>((x / 9 + y / 4) % 16);
    }
  }
}

}  // namespace msgshow
