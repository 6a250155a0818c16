/*
 * Keeps a random generator whose whole state is one number, so equal seeds repeat the same
 * sequence.
 */
#pragma once

#include <cstdint>

namespace msgshow {

// The program's one random generator (splitmix64), uniform in [0, 1).
struct Random {
  uint64_t state = 0x9e3779b97f4a7c15ULL;
};

inline void seed_random(Random& random, double time_of_day) {
  random.state = static_cast<uint64_t>(time_of_day * 1000.0) ^ 0x9e3779b97f4a7c15ULL;
}

inline double next_random(Random& random) {
  uint64_t z = (random.state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly, so the largest result stays just below 1.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace msgshow
