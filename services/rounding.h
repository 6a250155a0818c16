#pragma once

#include <cmath>

namespace msgshow {

// Rounds to the nearest whole number, halves to the even neighbour (2.5 gives 2).
inline long long round_half_even(double value) {
  return static_cast<long long>(std::nearbyint(value));
}

}  // namespace msgshow
