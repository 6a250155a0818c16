#pragma once

#include <algorithm>
#include <cstdint>

namespace msgshow {

// The 16 colours by name, as the palette numbers them. A text-screen colour
// adds 16 for blinking; a file holds the number.
namespace colours {
enum Colour : uint8_t {
  black,
  blue,
  green,
  cyan,
  red,
  magenta,
  brown,
  light_grey,
  dark_grey,
  light_blue,
  light_green,
  light_cyan,
  light_red,
  light_magenta,
  yellow,
  white,
};
inline constexpr int count = 16;
inline constexpr int blinking = 16;  // added to a text-screen colour to make it blink
}  // namespace colours
using colours::Colour;

// The colour of a number read from a file: one outside 0 to 15 becomes the
// nearest of them.
constexpr Colour colour_in_range(int number) {
  return static_cast<Colour>(std::clamp(number, 0, colours::count - 1));
}

}  // namespace msgshow
