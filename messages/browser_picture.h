#pragma once

// The picture of the change-message browser's panel. Plain constant data, so
// that the build-time picture tool checks the picture against the same place
// and buffer the browser uses.

#include <string_view>

#include "services/drawing/geometry.h"

namespace msgshow::browser_picture {

inline constexpr std::string_view file = "enterl32.bit";
inline constexpr int buffer_values = 13934;  // indexes 0 to 13933
inline constexpr int x = 296;                // top-left corner on the screen
inline constexpr int y = 194;
// Where it may draw: the panel below its texts, left of the name column and
// above the strip where Delete asks its question (which is blanked after).
inline constexpr Rect area{296, 194, 533, 328};

}  // namespace msgshow::browser_picture
