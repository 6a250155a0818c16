#pragma once

#include <array>
#include <string_view>

namespace msgshow {

// The interval effects as the show's summary names them, by effect value
// (0, no effect, has no name), and the note after the first two.
inline constexpr std::array<std::string_view, 8> effect_names{
    "", "Blank Screen ", "Random ", "Lines", "Circles", "Boxes", "Filled Boxes", "Combination"};
inline constexpr std::array<std::string_view, 8> effect_notes{"", "(No Effects)", "(All Effects)"};

}  // namespace msgshow
