#pragma once

#include <array>
#include <cstdint>

namespace msgshow {

// The standard 16-colour palette as 0xAARRGGBB, fully opaque: what each colour
// number looks like in the window and in rendered pictures.
inline constexpr std::array<uint32_t, 16> standard_palette = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

}  // namespace msgshow
