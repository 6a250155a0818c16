#pragma once

#include <array>
#include <cstdint>

namespace msgshow {

// The 8 by 16 code page 437 character set; bit 7 of a row is the leftmost pixel.
// Generated at build time from the console font.
extern const std::array<std::array<uint8_t, 16>, 256> cp437_glyphs;

}  // namespace msgshow
