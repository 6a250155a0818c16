#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "messages/document.h"
#include "services/drawing/colours.h"

namespace msgshow {

// The names under which line settings are shown. Every name has a fixed width:
// its trailing blanks overwrite a longer previous name on screen. Tables indexed
// by a setting that starts at 1 leave element 0 empty.

// By colour number 0 to 15.
extern const std::array<std::string_view, 16> colour_names;
// By speed 1 to 4.
extern const std::array<std::string_view, 5> speed_names;
// By justify 1 to 3 (the master format screen).
extern const std::array<std::string_view, 4> justify_names;
// By justify 1 to 3, then placement: 0 normal, 1 top, 2 bottom (the editor's
// status line).
extern const std::array<std::array<std::string_view, 3>, 4> position_names;
// By size 1 to 2, then blink 0 or 1.
extern const std::array<std::array<std::string_view, 2>, 3> size_names;
// By font 1 to 4.
extern const std::array<std::string_view, 5> font_names;

// The ranges of the configured defaults; values outside are clamped into them
// so that every name table has an entry. The font's range is master_font's.
inline constexpr int first_justify = justification::left, last_justify = justification::right;
inline constexpr int first_colour = colours::black, last_colour = colours::white;
inline constexpr int first_speed = line_speed::fastest, last_speed = line_speed::slowest;

// A line's justification and size as the editor works with them; the format
// record holds them as numbers (justification::left..., line_size::normal...).
enum class Justification { left, centred, right };
enum class LineSize { normal, double_height };

// The justification and size a number of the files stands for, a number
// outside the range taken as the nearest; and the number each is written as.
Justification justification_of(int value);
LineSize line_size_of(int value);
int16_t justify_value(Justification justification);
int16_t size_value(LineSize size);  // also the height factor of the line's glyphs

// What stands for the name of a message that has none yet.
inline constexpr std::string_view unnamed_text = "Unnamed";

// The position name of a line: `top` or `bottom` 2 picks the placed form.
std::string_view position_name(int justify, int top, int bottom);

}  // namespace msgshow
