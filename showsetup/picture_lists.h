#pragma once

// The picture lists of the set-up screens Step 2 to Step 6. Plain constant data
// with no other dependency, so that the build-time picture tool checks every
// picture against the same records the screens draw.

#include <array>
#include <span>
#include <string_view>

#include "services/drawing/geometry.h"

namespace msgshow {

// One picture: the highest index of its image buffer in 16-bit values (the
// buffer holds size + 1), the bitmap file, and the screen position of its
// top-left corner.
struct PictureRecord {
  int size = 0;
  std::string_view file;
  int x = 0;
  int y = 0;
};

// A screen's list: its records, the area the screen clears before drawing them
// (every picture lies inside it), and the places where the screen itself
// writes values or figures, which the pictures leave black.
struct PictureList {
  std::span<const PictureRecord> records;
  Rect area;
  std::span<const Rect> values;
};

// The pixels of the text cells first_column..last_column of a row (from 1).
constexpr Rect text_cells(int row, int first_column, int last_column) {
  return {(first_column - 1) * 8, (row - 1) * 16, last_column * 8 - 1, row * 16 - 1};
}

namespace pictures {

inline constexpr std::array<PictureRecord, 2> order{{
    {6790, "step2a.bit", 50, 100},
    {10650, "step2b.bit", 80, 180},
}};
inline constexpr std::array<PictureRecord, 3> length{{
    {7110, "step3a.bit", 44, 100},
    {10500, "step3b.bit", 74, 180},
    {2500, "step3f.bit", 80, 290},
}};
inline constexpr std::array<PictureRecord, 2> time_entry{{
    {10090, "step3c.bit", 84, 134},
    {1370, "step3e.bit", 225, 250},
}};
inline constexpr std::array<PictureRecord, 2> count_entry{{
    {7780, "step3d.bit", 84, 141},
    {1370, "step3e.bit", 225, 250},
}};
inline constexpr std::array<PictureRecord, 4> pause{{
    {10650, "step4a.bit", 36, 99},
    {10450, "step4b.bit", 83, 197},
    {1370, "step4c.bit", 225, 320},
    {2500, "step4d.bit", 80, 360},
}};
inline constexpr std::array<PictureRecord, 5> effect{{
    {6580, "step5a.bit", 56, 100},
    {2820, "step5b.bit", 54, 162},
    {2600, "step5c.bit", 70, 293},
    {2761, "step5d.bit", 35, 423},
    {2370, "step5e.bit", 84, 460},
}};
inline constexpr std::array<PictureRecord, 4> summary{{
    {6590, "showtop.bit", 0, 0},
    {11800, "step6a.bit", 12, 100},
    {9800, "step6b.bit", 110, 183},
    {9640, "step6c.bit", 60, 286},
}};

// Where the screens write: the hours and minutes of the time entry, the count,
// the pause's minutes and seconds, the demonstration bands of Step 5, and the
// summary's value lines and its saved notice.
inline constexpr std::array<Rect, 2> time_entry_values{
    {text_cells(14, 33, 36), text_cells(14, 46, 48)}};
inline constexpr std::array<Rect, 1> count_entry_values{{text_cells(13, 46, 50)}};
inline constexpr std::array<Rect, 2> pause_values{{text_cells(18, 33, 36), text_cells(18, 48, 50)}};
inline constexpr std::array<Rect, 2> effect_values{{{0, 191, 639, 291}, {0, 321, 639, 421}}};
inline constexpr std::array<Rect, 6> summary_values{{
    text_cells(19, 42, 45),
    text_cells(21, 43, 54),
    text_cells(23, 43, 75),
    text_cells(25, 42, 71),
    text_cells(27, 43, 67),
    text_cells(29, 25, 55),
}};

inline constexpr Rect step_area{0, 97, 639, 479};
inline constexpr Rect entry_area{0, 97, 639, 288};
inline constexpr Rect whole_screen{0, 0, 639, 479};

}  // namespace pictures

// Lists 1 to 7: Step 2, Step 3, the time entry, the count entry, Step 4, Step 5
// and the summary.
inline constexpr std::array<PictureList, 7> picture_lists{{
    {pictures::order, pictures::step_area, {}},
    {pictures::length, pictures::step_area, {}},
    {pictures::time_entry, pictures::entry_area, pictures::time_entry_values},
    {pictures::count_entry, pictures::entry_area, pictures::count_entry_values},
    {pictures::pause, pictures::step_area, pictures::pause_values},
    {pictures::effect, pictures::step_area, pictures::effect_values},
    {pictures::summary, pictures::whole_screen, pictures::summary_values},
}};

}  // namespace msgshow
