/*
 * Holds the fixed-width texts for a line's settings and converts justification and size between a
 * format record's numbers and the editor's enums. The conversions to an enum take any int, but the
 * tables and position_name index without a check, so a number has to be brought into range first,
 * as shown_setting does.
 */
#include "editor/format_vocabulary.h"

namespace msgshow {

// Each name says what its colour number looks like on the screen.
const std::array<std::string_view, 16> colour_names = {
    "Black     ", "Blue      ", "Green     ", "Cyan      ", "Red       ", "Magenta   ",
    "Brown     ", "Lt-Grey   ", "Dk-Grey   ", "Lt-Blue   ", "Lt-Green  ", "Lt-Cyan   ",
    "Lt-Red    ", "Lt-Magenta", "Yellow    ", "White     ",
};

// A higher speed number means a slower line; the leading blank keeps " 75%" as wide as "100%".
const std::array<std::string_view, 5> speed_names = {"", "100%", " 75%", " 50%", " 25%"};

const std::array<std::string_view, 4> justify_names = {"", "Left  ", "Center", "Right "};

const std::array<std::array<std::string_view, 3>, 4> position_names = {{
    {"", "", ""},
    {"Left         ", "Left-Top     ", "Left-Bottom  "},
    {"Center       ", "Center-Top   ", "Center-Bottom"},
    {"Right        ", "Right-Top    ", "Right-Bottom "},
}};

const std::array<std::array<std::string_view, 2>, 3> size_names = {{
    {"", ""},
    {"Normal      ", "Normal-Blink"},
    {"Double      ", "Double-Blink"},
}};

const std::array<std::string_view, 5> font_names = {"", "HELV   ", "ARCHI  ", "ROMAN  ", "FELTPEN"};

// Right's number and above give right, an exact match gives centred, and everything else, zero and
// negatives included, gives left: 7 becomes right, 0 becomes left.
Justification justification_of(int value) {
  if (value >= justification::right) return Justification::right;
  if (value == justification::centred) return Justification::centred;
  return Justification::left;
}

LineSize line_size_of(int value) {
  return value >= line_size::double_height ? LineSize::double_height : LineSize::normal;
}

int16_t justify_value(Justification justification) {
  switch (justification) {
    case Justification::centred:
      return justification::centred;
    case Justification::right:
      return justification::right;
    case Justification::left:
      break;
  }
  return justification::left;
}

int16_t size_value(LineSize size) {
  return size == LineSize::double_height ? line_size::double_height : line_size::normal;
}

// Top is tested first, so it wins if a record holds 2 in both. With justify 3, top 1 and bottom 2
// the placement is 2, which picks "Right-Bottom ".
std::string_view position_name(int justify, int top, int bottom) {
  const int placement = top == 2 ? 1 : bottom == 2 ? 2 : 0;
  return position_names[justify][placement];
}

}  // namespace msgshow
