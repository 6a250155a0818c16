#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "show/show_settings.h"

namespace msgshow {

// The interval effects as the show's summary names them (no effect, and the
// font reload that only Random draws, have no name), and the note after the
// first two.
inline constexpr std::array<std::string_view, 8> effect_names{
    "", "Blank Screen ", "Random ", "Lines", "Circles", "Boxes", "Filled Boxes", "Combination"};
inline constexpr std::array<std::string_view, 8> effect_notes{"", "(No Effects)", "(All Effects)"};

constexpr std::string_view effect_name(IntervalEffect effect) {
  const auto index = static_cast<size_t>(effect);
  return index < effect_names.size() ? effect_names[index] : std::string_view();
}

constexpr std::string_view effect_note(IntervalEffect effect) {
  const auto index = static_cast<size_t>(effect);
  return index < effect_notes.size() ? effect_notes[index] : std::string_view();
}

}  // namespace msgshow
