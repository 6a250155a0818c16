#pragma once

namespace msgshow {

// The value wrapped into first..last: last + 1 gives first, first - 1 gives last.
constexpr int cycle(int value, int first, int last) {
  const int span = last - first + 1;
  return ((value - first) % span + span) % span + first;
}

inline constexpr int first_colour_number = 0;
inline constexpr int last_colour_number = 15;

// The colour number after `colour`, wrapping after 15 to 0, that is not
// `skipped` (a line's text colour never equals its screen colour).
constexpr int next_colour_skipping(int colour, int skipped) {
  int next = colour + 1;
  if (next == skipped) ++next;
  next = cycle(next, first_colour_number, last_colour_number);
  if (next == skipped) ++next;
  return next;
}

}  // namespace msgshow
